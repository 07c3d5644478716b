// app/camera.cpp -- the free flight camera: held-key flight and the view.
#include "app/camera.h"

#include <cmath>             // Required for: sinf(), cosf(), sqrtf()
#include <GLFW/glfw3.h>      // Required for: glfwGetKey(), key codes, GL calls

#include "terrain/height.h"

Vec3  camPos   = {0.0f, 14.0f, 0.0f};
Vec3  camVel   = {0.0f, 0.0f, 0.0f};
float camYaw   = 0.0f;
float camPitch = -0.18f;

bool          g_keyOverride = false;
unsigned char g_heldKeys[512];

// Whether a flight key is held this frame: the window's key state, or the
// scripted g_heldKeys while g_keyOverride is set.
static bool keyHeld(GLFWwindow* window, int key)
{
    if (g_keyOverride) return key >= 0 && key < 512 && g_heldKeys[key] != 0;
    return glfwGetKey(window, key) == GLFW_PRESS;
}

// Where the camera looks, unit length.
Vec3 cameraForward()
{
    float sy = sinf(camYaw), cy = cosf(camYaw);
    float sp = sinf(camPitch), cp = cosf(camPitch);
    return {sy * cp, sp, -cy * cp};
}

// The heading on the ground plane: the direction the throttle pushes.
Vec3 cameraFlatForward()
{
    Vec3 f = cameraForward();
    return norm3({f.x, 0.0f, f.z});
}

// The horizontal right of the heading: the direction of the strafe.
Vec3 cameraRight()
{
    return norm3(cross3(cameraForward(), {0.0f, 1.0f, 0.0f}));
}

// One frame of flight from the held keys, dt seconds long.
void updateCamera(GLFWwindow* window, float dt)
{
    // Turn; opposite keys cancel.
    if (keyHeld(window, GLFW_KEY_LEFT))  camYaw   -= kTurnRate * dt;
    if (keyHeld(window, GLFW_KEY_RIGHT)) camYaw   += kTurnRate * dt;
    if (keyHeld(window, GLFW_KEY_UP))    camPitch += kTurnRate * dt;
    if (keyHeld(window, GLFW_KEY_DOWN))  camPitch -= kTurnRate * dt;

    if (camPitch < -kPitchLimit)     camPitch = -kPitchLimit;
    else if (camPitch > kPitchLimit) camPitch = kPitchLimit;

    Vec3 flatForward = cameraFlatForward();
    Vec3 right = cameraRight();

    // Throttle: a horizontal thruster on the velocity, without drag.
    if (keyHeld(window, GLFW_KEY_W)) camVel = add3(camVel, scale3(flatForward, kThrust * dt));
    if (keyHeld(window, GLFW_KEY_S)) camVel = add3(camVel, scale3(flatForward, -kThrust * dt));

    float speed = sqrtf(dot3(camVel, camVel));
    if (speed > kTopSpeed) camVel = scale3(camVel, kTopSpeed / speed);

    camPos = add3(camPos, scale3(camVel, dt));

    // Strafe and climb move the eye directly and stop with the key.
    if (keyHeld(window, GLFW_KEY_D)) camPos = add3(camPos, scale3(right, kStrafe * dt));
    if (keyHeld(window, GLFW_KEY_A)) camPos = add3(camPos, scale3(right, -kStrafe * dt));
    if (keyHeld(window, GLFW_KEY_PAGE_UP))   camPos.y += kClimb * dt;
    if (keyHeld(window, GLFW_KEY_PAGE_DOWN)) camPos.y -= kClimb * dt;

    // The ground lifts the eye but leaves the glide alone.
    float floorY = terrainHeight(camPos.x, camPos.z) + kClearance;
    if (floorY > camPos.y) camPos.y = floorY;
}

// Multiplies the current matrix by the look-at rotation of the eye and its
// translation, as gluLookAt would from camPos toward camPos + forward.
void applyCameraView()
{
    Vec3 target = add3(camPos, cameraForward());
    Vec3 f = norm3(sub3(target, camPos));
    Vec3 s = norm3(cross3(f, {0.0f, 1.0f, 0.0f}));
    Vec3 u = cross3(s, f);
    const GLfloat m[16] = {
        s.x, u.x, -f.x, 0.0f,
        s.y, u.y, -f.y, 0.0f,
        s.z, u.z, -f.z, 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f,
    };
    glMultMatrixf(m);
    glTranslatef(-camPos.x, -camPos.y, -camPos.z);
}
