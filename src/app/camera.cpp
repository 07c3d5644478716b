// app/camera.cpp -- the flight camera (stub, being written).
#include "app/camera.h"
Vec3 camPos = {0.0f, 14.0f, 0.0f};
Vec3 camVel = {0.0f, 0.0f, 0.0f};
float camYaw = 0.0f;
float camPitch = -0.18f;
bool g_keyOverride = false;
unsigned char g_heldKeys[512];
Vec3 cameraForward() { return {0, 0, -1}; }
Vec3 cameraFlatForward() { return {0, 0, -1}; }
Vec3 cameraRight() { return {1, 0, 0}; }
void updateCamera(GLFWwindow*, float) {}
void applyCameraView() {}
