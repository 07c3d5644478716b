// render/batchdraw_parts.h -- what the two ways of drawing a batch share
// (internal to render/, and read by the tests of the drawing).
//
//   haveBufferObjects()    true when the current GL has buffer objects
//                          (version 1.5 or later); asked once
//   currentView()          the six planes of the view the GL has now (its
//                          projection, modelview and viewport), the four
//                          sides moved out by a few pixels
//   batchSendPlain(b)      spells b out and copies it into the GL as
//                          batchDrawPlain's next draw would, drawing nothing
//   chunkOutsideView(c, plane)
//                          true when every corner of chunk c's box lies
//                          outside one of the planes, so that nothing of
//                          it can show; a box that is not finite never is
//   chunkBeyondFog(c, eyeZ, beyond)
//                          true when every point of chunk c's box lies
//                          ahead of the eye farther than beyond along the
//                          view (eyeZ: the modelview's z row, the eye
//                          looking down -z), with room for single
//                          precision; never for beyond <= 0 or a box that
//                          is not finite
#pragma once
#include "render/batch.h"

// A point p is inside plane k when plane[k] . (p, 1) >= 0.
struct ViewPlanes {
    double plane[6][4];
};

bool haveBufferObjects();
void batchSendPlain(const LineBatch* b);
ViewPlanes currentView();
bool chunkOutsideView(const BatchChunk& c, const double plane[6][4]);
bool chunkBeyondFog(const BatchChunk& c, const double eyeZ[4], double beyond);
