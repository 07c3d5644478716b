// tests/support/glwindow.cpp -- a hidden window and the opening view.
#include "glwindow.h"

#include <GLFW/glfw3.h>

#include "app/lifecycle.h"
#include "cacti/field.h"
#include "overlay/overlay.h"
#include "overlay/panel.h"
#include "render/batch.h"
#include "state/runstate.h"
#include "terrain/mesh.h"

GLFWwindow* hiddenWindow(int w, int h, const char* title, GLFWwindow* shared)
{
    // GLFW keeps this hint for every later window until it is changed or the defaults are
    // restored, so it must precede the creation.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(w, h, title, nullptr, shared);
    if (window) glfwMakeContextCurrent(window);
    return window;
}

void drawOpeningView(int w, int h)
{
    // Both sizes outlast the call; resetWorld() sets them back to 0.
    fbWidth = w;
    fbHeight = h;
    clearToSky();
    applyProjection(w, h);
    applyView();
    applyFogDistances();
    // Both meshes are brought up to date before either batch is drawn.
    updateTerrainMesh();
    updateCactusField();
    batchDraw(&gTerr);
    batchDraw(&gCacti);
    // Drawn last, so the panel lands over the scene.
    beginOverlay();
    drawSettingsPanel();
    endOverlay();
}
