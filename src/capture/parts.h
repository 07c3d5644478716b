// capture/parts.h -- what the capture files offer one another (not used
// outside capture/).
//
//   readBackBuffer(w, h, out)  reads the w x h frame being drawn (the back
//       buffer, or the off-screen frame while the recording draws there)
//       into out as packed RGB rows (w * 3 bytes each, no padding), bottom
//       row first; restores the pack alignment it changes
//   shotsBegin()  the screenshot checks of captureStart: the directory shots
//       go to, refused with its line when --shots names no writable one
//   shotsReadTheFrame()  the screenshots read the frame themselves (in a
//       browser, as RGBA, which is all WebGL reads): saveShots is then
//       given no pixels, and no RGB read is made for them
//   shotsDirectory()  where screenshots go: --shots, else the pictures
//       folder found at start; null for the working directory
//   saveShots(pixels, w, h, count)  writes count screenshots of the frame
//       and reports each on the console (capture/capture.h)
//   isShotName(name)  name is one a screenshot is given before any "-2"
//   recordOptionsValid()  the --record-size and --record-seconds checks of
//       captureStart, each refusal with its line
//   recordSize(&w, &h)  the --record-size asked for; 0 x 0 for none
//   recordFrames()  the frames --record-seconds asks for; 0 for no end
//   recordBegin()  the recording checks of captureStart and its threads
//   recordSlot(w, h)  waits for a free frame slot and returns its w * h * 3
//       byte buffer for this frame's pixels; null (recording stopped, with
//       its line) when the memory for it cannot be had
//   recordQueueSlot()  hands the filled slot to the encoding threads (or,
//       with none, encodes and writes it before returning)
//   offscreenOpen(w, h)  makes the off-screen framebuffer of w x h pixels
//       for the current context: "" or the reason it cannot
//   offscreenOpened()  there is one
//   offscreenTopFirst()  it is drawn upside down, top row first, as the GL
//       keeps a window (a read of it gives the rows top row first)
//   offscreenBind()  draws into it from now on, its whole size the viewport
//   offscreenShow(ww, wh)  the frame drawn in it, fitted whole into the
//       window's ww x wh back buffer (a plain copy at its own size); the
//       window is drawn into again afterwards, the viewport left as it was
//   offscreenClose()  the window is drawn into again and the off-screen
//       framebuffer is released
#pragma once
#include <string>            // Required for: the reasons

void readBackBuffer(int width, int height, unsigned char* out);
bool shotsBegin();
bool shotsReadTheFrame();
const char* shotsDirectory();
void saveShots(const unsigned char* pixels, int width, int height, int count);
bool isShotName(const std::string& name);
bool recordOptionsValid();
void recordSize(int* width, int* height);
long recordFrames();
bool recordBegin();
unsigned char* recordSlot(int width, int height);
void recordQueueSlot();
std::string offscreenOpen(int width, int height);
bool offscreenOpened();
bool offscreenTopFirst();
void offscreenBind();
void offscreenShow(int windowWidth, int windowHeight);
void offscreenClose();
