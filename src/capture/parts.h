// capture/parts.h -- what the capture files offer one another (not used
// outside capture/).
//
//   readBackBuffer(w, h, out)  reads the w x h back buffer into out as
//       packed RGB rows (w * 3 bytes each, no padding), bottom row first;
//       restores the pack alignment it changes
//   saveShots(pixels, w, h, count)  writes count screenshots of the frame
//       and reports each on the console (capture/capture.h)
//   recordBegin()  the recording checks of captureStart and its threads
//   recordSlot(w, h)  waits for a free frame slot and returns its w * h * 3
//       byte buffer for this frame's pixels; null (recording stopped, with
//       its line) when the memory for it cannot be had
//   recordQueueSlot()  hands the filled slot to the encoding threads
#pragma once

void readBackBuffer(int width, int height, unsigned char* out);
void saveShots(const unsigned char* pixels, int width, int height, int count);
bool recordBegin();
unsigned char* recordSlot(int width, int height);
void recordQueueSlot();
