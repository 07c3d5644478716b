// state/camera.h -- where the camera is and where it looks.
//
// The camera's pose, which the stages read every frame: the terrain and the
// cactus field are built around camPos, the bombs fall ahead of it, the
// gauge measures its clearance. Only the flight (flight/flight.h) moves it.
//
//   camPos     the eye, world units
//   camVel     the horizontal glide velocity, units/s (only the throttle, the
//              speed cap and the full stop change it)
//   camYaw     the heading: 0 faces -z, growing turns right toward +x
//   camPitch   the elevation: positive looks up, kept within +-1.45
#pragma once
#include "render/vecmath.h"

extern Vec3  camPos;
extern Vec3  camVel;
extern float camYaw;
extern float camPitch;
