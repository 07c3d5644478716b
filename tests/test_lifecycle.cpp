// The frame's fixed pieces through a real GL: a whole frame leaves the
// picture opaque, so that a compositor that honours a window's alpha never
// shows the desktop through the desert.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>

#include <vector>

#include "app/lifecycle.h"
#include "bombs/bombs.h"
#include "bombs/explosion.h"
#include "cacti/field.h"
#include "glcontext.h"
#include "overlay/framegraph.h"
#include "overlay/overlay.h"
#include "render/batch.h"
#include "state/clock.h"
#include "state/runstate.h"
#include "terrain/mesh.h"
#include "world.h"

namespace {

class Lifecycle : public WorldTest {};

}  // namespace

// Ground, cacti, a burning cloud, the settings panel and the frame-time
// graph, each drawn with blending over the sky: every pixel's alpha stays 1.
TEST_F(Lifecycle, WholeFrameLeavesThePictureOpaque)
{
    const int w = 320, h = 240;
    testGlContext(w, h);
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    if (alphaBits == 0) GTEST_SKIP() << "this GL's framebuffer has no alpha to check";

    fbWidth = w;
    fbHeight = h;
    setupFixedGlState();
    // The meshes as they stand before the bomb: its impact would make them
    // stale, and its crater is not what is looked at here.
    updateTerrainMesh();
    updateCactusField();
    ASSERT_GT(gTerr.count, 0);
    ASSERT_GT(gCacti.count, 0);
    dropBomb();
    for (int i = 0; i < 60 * 4; i++) updateBombs(1.0f / 60.0f);   // fallen, and burning
    bool burning = false;
    for (const Bomb& b : bombs) burning = burning || (b.active && b.exploded);
    ASSERT_TRUE(burning);
    g_lastInput = worldClock();   // the panel awake
    g_showFrameGraph = true;
    for (int i = 0; i < kFrameGraphFrames; i++) frameGraphRecord(10.0f + i % 30, 4.0f + i % 7);

    clearToSky();
    applyProjection(w, h);
    applyView();
    applyFogDistances();
    batchDraw(&gTerr);
    batchDraw(&gCacti);
    drawBombs();
    drawOverlay();

    std::vector<unsigned char> rgba((size_t)w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int translucent = 0, lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        translucent += rgba[i + 3] != 255;
        lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 120;
    }
    EXPECT_GT(lit, w * h / 50);   // the frame was drawn
    EXPECT_EQ(translucent, 0) << "of " << w * h << " pixels";
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LINE_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    frameGraphReset();
}
