// frametime.h -- what a frame costs: the whole frame and the program's own
// work in it, for the frame-time graph and the timedemo's statistics.
//
// The frame is timed at its two ends only: frameTimeStart at its top,
// frameTimeEnd once it is shown. The stages whose time counts as work time
// themselves (g_cameraSeconds, g_bombSeconds, g_terrainSeconds,
// g_cactusSeconds, beside the build counters g_terrainBuilds and
// g_cactusBuilds); a frame's share is the difference across it. Times are
// seconds on stageClock() (state/runstate.h), never the world's clock.
//
//   frameTimeStart()   a frame begins: the one before it is whole from here
//   frameTimeEnd()     the frame's stages have run: its work is known
//   lastWholeFrame(&wall, &work)  the frame before this one: its whole time
//       ("wall", from its start to this frame's) and its work; false until
//       a second frame has started
//   frameWork()        the work of the frame frameTimeEnd last closed, and
//       of each mesh stage in it with whether that stage rebuilt
#pragma once

struct FrameWork {
    double work;                      // camera, bombs and both mesh stages
    double terrain, cacti;            // each mesh stage's share of it
    bool   terrainBuilt, cactusBuilt; // the stage rebuilt its mesh
};

void      frameTimeStart();
void      frameTimeEnd();
bool      lastWholeFrame(double* wall, double* work);
FrameWork frameWork();
