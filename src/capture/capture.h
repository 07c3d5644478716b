// capture/capture.h -- pictures of the flight: screenshots and recording.
//
// P asks for a screenshot of the next frame (mirazhul-YYYYMMDD-HHMMSS.png,
// -2, -3 ... when taken); --record=DIR writes every frame as
// DIR/frame-000001.png ... for a video, encoded on worker threads with at
// most kRecordQueueFrames held at once, while the world steps 1/60 s a frame
// (state/clock.h). Both read the finished frame, overlay included, just
// before the swap, and publish it under its final name without replacing
// anything (system/publish.h). While recording, the frame is drawn off
// screen at the recording's own size, so frames never change size, and the
// window shows it scaled. A failure is one line on standard error, its paths
// written out as one line (overlay/oneline.h); a frame that cannot be written
// stops the recording and the flight goes on. The messages and their cases
// are pinned by tests/test_pictures.cpp, tests/test_recording.cpp and
// tests/e2e/e2e_capture.cpp, e2e_recording.cpp.
//
//   g_shotsDir, g_recordDir  --shots=DIR (null: the pictures folder,
//       system/files.h, else the working directory), --record=DIR (null: off)
//   captureArg(arg)  takes --shots=, --record=, --record-size=WxH,
//       --record-seconds=S as given; false for any other argument
//   captureStart()   before the window: checks the options and directories
//       (creating a missing record DIR), clears stale temporaries, starts the
//       encoders; false after one line on standard error
//   captureOpenFrames(w, h)  with the window's context current: makes the
//       recording's framebuffer (--record-size, else w x h made even, >= 16);
//       false after one line when the GL cannot
//   captureTarget(&w, &h)  in the frame: while recording, binds the
//       off-screen framebuffer and puts its size in w, h
//   recording()      frames are being recorded
//   requestShot()    one more screenshot of the next frame (requests add up)
//   captureFrame(w, h)  after the last drawing, before the swap: writes the
//       shots, queues the recorded frame, shows an off-screen frame
//   recordingComplete()  --record-seconds are done: the program ends
//   recordFinish()   at exit: drains the queue, stops the threads, prints the
//       frame count and the ffmpeg command; removes a DIR it made left empty
//   recordPeakFramesHeld()  the most frames held at once, for tests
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

int recordPeakFramesHeld();
