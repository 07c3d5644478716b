// state/camera.cpp -- the camera's pose where a run starts.
#include "state/camera.h"

Vec3  camPos   = {0.0f, 14.0f, 0.0f};
Vec3  camVel   = {0.0f, 0.0f, 0.0f};
float camYaw   = 0.0f;
float camPitch = -0.18f;
