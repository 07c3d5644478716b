// overlay/framegraph.h -- the frame-time graph along the bottom of the window.
//
// F3 shows it (g_showFrameGraph, overlay/overlay.h): the last
// kFrameGraphFrames frames' whole frame time ("wall", from one frame's start
// to the next) and own-work time (the camera, the bombs and both mesh
// stages: the timedemo's "work"; src/frametime.h measures both, and the frame
// records them here) as two polylines, one vertex per frame kept, the newest
// at the right edge. The graph is kFrameGraphHeight pixels tall: 0 ms
// kFrameGraphLift pixels above the window's bottom edge (so a trace of very
// short times is not lost under the edge), kFrameGraphTopMs at its top,
// longer frames clamped there and marked by a short red stroke above the
// top. Guide lines mark 16.7 ms (60 frames a second) and 33.3 ms (30), each
// labelled with its time at the left edge. Above it, in the stroke font, the
// frame rate over the kept frames, the 99th percentile of their wall
// times and the drawing in use (g_drawing): "FPS 60  P99 17.2 MS  FIXED".
//
//   frameGraphRecord(wallMs, workMs)  keeps one frame's times (milliseconds),
//                        the oldest of a full graph dropped
//   frameGraphReset()    forgets every kept frame
//   frameGraphCount()    frames kept, 0 .. kFrameGraphFrames
//   frameGraphStats(&fps, &p99Ms)  frame rate and 99th-percentile wall time
//                        (nearest rank) of the kept frames; 0 and 0 with none
//   drawFrameGraph()     draws it over fbWidth x fbHeight pixels, between
//                        beginOverlay and endOverlay
#pragma once

const int   kFrameGraphFrames = 240;      // frames kept and drawn
const float kFrameGraphHeight = 120.0f;   // pixels
const float kFrameGraphTopMs  = 50.0f;    // the time at the graph's top edge
const float kFrameGraphLift   = 3.0f;     // pixels from the window's bottom edge to 0 ms

void frameGraphRecord(float wallMs, float workMs);
void frameGraphReset();
int  frameGraphCount();
void frameGraphStats(float* fps, float* p99Ms);
void drawFrameGraph();
