// capture/capture.h -- pictures of the flight: screenshots and recording.
//
// A press of P asks for a screenshot of the next frame; --record=DIR writes
// every frame as a numbered PNG for a video. Both read the finished frame
// (overlay included) just before it is swapped, and both write a PNG under a
// temporary name in the target directory and then give it its final name,
// never replacing a file: a half-written picture never appears under a final
// name (system/publish.h).
//
// While recording, every frame is drawn off screen, into a framebuffer of
// the recording's own size (--record-size, or the window's size when the
// recording starts), so the frames never change size whatever the window
// does; the overlay is laid out for that size, and the window shows the
// frame scaled to fit. Without a recording the frame is drawn in the window.
//
//   g_shotsDir       --shots=DIR: where screenshots go; null for the user's
//                    pictures folder (system/files.h), or the working
//                    directory where there is none
//   g_recordDir      --record=DIR: where recorded frames go; null when not
//                    recording
//   captureArg(arg)  stores "--shots=DIR" or "--record=DIR" (DIR not empty),
//                    "--record-size=WxH" and "--record-seconds=S" (as given:
//                    captureStart checks them); false for any other argument
//   captureStart()   at start, before the window: refuses a --shots DIR
//                    that is not a writable directory ("cannot save
//                    screenshots in DIR: REASON"); checks --record-size (two
//                    even numbers 16..8192, "--record-size=TEXT: not WxH of
//                    even numbers from 16 to 8192") and --record-seconds (one
//                    frame's 1/60 s at least and at most 86400:
//                    "--record-seconds=TEXT: not a number of seconds from
//                    1/60 to 86400"), both of which need --record ("--NAME
//                    needs --record=DIR"); with --record, creates DIR if it
//                    is missing (its parent must exist), refuses a DIR that is
//                    not a writable directory or already holds any
//                    frame-*.png ("cannot record to DIR: REASON"), and starts
//                    the encoding threads (as many as can be had: with none,
//                    the frames are encoded on the calling thread). Removes
//                    the temporaries that pictures being written left more
//                    than a minute ago in both directories (in a recording's
//                    directory before it is refused for the frames it
//                    holds). Returns false after one line on standard
//                    error, a DIR it made removed again; true otherwise.
//   captureOpenFrames(w, h)  after the window is made, with its context
//                    current and its w x h framebuffer: when recording, makes
//                    the off-screen framebuffer (--record-size, or w x h
//                    rounded down to even numbers, 16 at least). False after
//                    one line ("cannot record at WxH: REASON") when the GL
//                    cannot give one (no framebuffer objects, too large, no
//                    memory, or drawing in a screensaver host's window,
//                    app/window.h); true otherwise
//   captureTarget(&w, &h)  in the frame, right after the window's
//                    framebuffer size is read into w, h: while recording,
//                    makes the off-screen framebuffer the one drawn into and
//                    puts its size into w, h; otherwise the window is drawn
//                    into (again, once the recording has stopped)
//   recording()      frames are being recorded (false again once a frame
//                    could not be written)
//   requestShot()    one more screenshot of the next frame: several requests
//                    before a frame give that many files
//   captureFrame(w, h)  in the frame, after the last drawing and before the
//                    swap: reads the w x h frame (the back buffer, or the
//                    off-screen frame) if a shot or the recording wants it,
//                    writes the shots, queues the frame for recording, and
//                    shows an off-screen frame in the window
//   recordingComplete()  the --record-seconds length has been recorded, or
//                    a recording of that length stopped early: the program
//                    ends, as Escape ends it
//   recordFinish()   at exit, and at a start that fails after captureStart:
//                    waits until every queued frame is written, stops the
//                    threads, and says on the console how many frames were
//                    written where, with the command that makes a video of
//                    them: "recorded N frames in DIR; a video of them: ffmpeg
//                    -framerate 60 -i 'DIR'/frame-%06d.png ..."; a DIR that
//                    captureStart made and that got no frame (and holds
//                    nothing else) is removed again
//
// Screenshots: mirazhul-YYYYMMDD-HHMMSS.png in local time, with -2, -3, ...
// before ".png" when that name is taken. Success prints "screenshot: PATH",
// the whole path, on the console above the status line; a failure prints one
// line on standard error saying where and why, and the program flies on. A
// shot taken while recording is the recorded frame, at the recording's size.
//
// Recording: DIR/frame-000001.png, frame-000002.png, ... one per frame,
// compressed at a fast zlib level on worker threads. At most
// kRecordQueueFrames frames are held at once (queued or being encoded); the
// frame waits for a free one only when all are taken. While recording the
// world steps by exactly 1/60 s a frame (state/clock.h); --record-seconds=S
// records S x 60 frames (rounded to a whole frame) and then ends the program.
// A frame that cannot be written stops the recording with one line on
// standard error; the frames before it stay, none after it is kept, and the
// flight goes on in real time, drawn in the window.
//
// Every path and reason in these lines has its control characters written
// out (overlay/oneline.h), so each stays one line.
#pragma once

const int kRecordQueueFrames = 8;   // frames in memory at most: about 22 MB at 1280 x 720

const int kRecordSideMin = 16, kRecordSideMax = 8192;   // --record-size, pixels a side
const double kRecordSecondsMin = 1.0 / 60.0;           // --record-seconds: one frame
const double kRecordSecondsMax = 86400.0;               // --record-seconds: a day

extern const char* g_shotsDir;
extern const char* g_recordDir;

bool captureArg(const char* arg);
bool captureStart();
bool captureOpenFrames(int width, int height);
void captureTarget(int* width, int* height);
bool recording();
void requestShot();
void captureFrame(int width, int height);
bool recordingComplete();
void recordFinish();

// The most frames the recording has held at once since it started; for
// checking the bound.
int recordPeakFramesHeld();
