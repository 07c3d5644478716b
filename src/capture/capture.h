// capture/capture.h -- pictures of the flight: screenshots and recording.
//
// A press of P asks for a screenshot of the next frame; --record=DIR writes
// every frame as a numbered PNG for a video. Both read the finished frame
// (overlay included) from the back buffer just before it is swapped, and
// both write a PNG under a temporary name in the target directory and then
// link it into place, never replacing a file: a half-written picture never
// appears under a final name.
//
//   g_shotsDir       --shots=DIR: where screenshots go; null for the
//                    working directory
//   g_recordDir      --record=DIR: where recorded frames go; null when not
//                    recording
//   captureArg(arg)  stores "--shots=DIR" or "--record=DIR" (DIR not empty);
//                    false for any other argument
//   captureStart()   at start, before the window: with --record, creates DIR
//                    if it is missing (its parent must exist), refuses a DIR
//                    that is not a writable directory or already holds any
//                    frame-*.png, and starts the encoding threads. Returns
//                    false after one line on standard error ("cannot record
//                    to DIR: REASON"); true otherwise.
//   recording()      frames are being recorded (false again once a frame
//                    could not be written)
//   requestShot()    one more screenshot of the next frame: several requests
//                    before a frame give that many files
//   captureFrame(w, h)  in the frame, after the last drawing and before the
//                    swap: reads the w x h back buffer if a shot or the
//                    recording wants it, writes the shots and queues the
//                    frame for recording
//   recordFinish()   at exit: waits until every queued frame is written and
//                    stops the threads
//
// Screenshots: mirazhul-YYYYMMDD-HHMMSS.png in local time, with -2, -3, ...
// before ".png" when that name is taken. Success prints "screenshot: PATH" on
// the console above the status line; a failure prints one line on standard
// error saying where and why, and the program flies on.
//
// Recording: DIR/frame-000001.png, frame-000002.png, ... one per frame,
// compressed at a fast zlib level on worker threads. At most
// kRecordQueueFrames frames are held at once (queued or being encoded); the
// frame waits for a free one only when all are taken. While recording the
// world steps by exactly 1/60 s a frame (state/clock.h). A frame that cannot be
// written stops the recording with one line on standard error; the frames
// before it stay, none after it is kept, and the flight goes on in real time.
#pragma once

const int kRecordQueueFrames = 8;   // frames in memory at most: about 22 MB at 1280 x 720

extern const char* g_shotsDir;
extern const char* g_recordDir;

bool captureArg(const char* arg);
bool captureStart();
bool recording();
void requestShot();
void captureFrame(int width, int height);
void recordFinish();

// The most frames the recording has held at once since it started; for
// checking the bound.
int recordPeakFramesHeld();
