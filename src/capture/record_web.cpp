// capture/record_web.cpp -- in a browser there is no recording: the page
// refuses --record with its one line before the program starts, so none
// is ever begun.
#include "capture/capture.h"

#include "capture/parts.h"

bool recordBegin() { return true; }
bool recording() { return false; }
unsigned char* recordSlot(int, int) { return nullptr; }
void recordQueueSlot() {}
bool recordingComplete() { return false; }
void recordFinish() {}
int recordPeakFramesHeld() { return 0; }
