// A batch held in the GL's own buffers (batchStoreInGl): it grows there,
// its arrays are the GL's mappings, it draws the very pixels the plain
// drawing gives, and a rebuild never writes where the GL may still draw
// from. In its own executable, since the store, once chosen, stays.
#include <gtest/gtest.h>
#include <vector>

#include "cacti/tube.h"
#include "render/batch.h"
#include "gl/glfuncs.h"

#include "glcontext.h"
#include "world.h"

namespace {

// The GL buffer's mapping of buffer, null when it is not mapped.
void* mappingOf(unsigned buffer)
{
    void* p = nullptr;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferPointerv(GL_ARRAY_BUFFER, GL_BUFFER_MAP_POINTER, &p);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return p;
}

// The pixels of one draw of b through draw, on a cleared 100 x 100 window.
std::vector<unsigned char> picture(void (*draw)(const LineBatch*), const LineBatch* b)
{
    std::vector<unsigned char> px(100 * 100 * 4);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw(b);
    glReadPixels(0, 0, 100, 100, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace

TEST(BatchStore, BatchInTheGlsBuffersGrowsThereAndDrawsThePlainPicture)
{
    resetWorld();
    testGlContext(100, 100);
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION); glLoadIdentity(); glFrustum(-1, 1, -1, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW); glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    size_t budget = g_batchBudget;
    ASSERT_TRUE(batchStoreInGl()) << "this GL maps no buffers for good";
    EXPECT_EQ(g_batchBudget, 2 * budget);   // held once, so twice the room

    // Segments of their own and tubes of shared vertices, past the first
    // block so that the arrays grow once in the GL too.
    static LineBatch b = {nullptr, nullptr, 0, 0};
    for (int k = 0; k < 6000; k++) {
        float x = -6.0f + 0.002f * (float)k, z = -5.0f - 0.01f * (float)(k % 300);
        ASSERT_TRUE(batchSegment(&b, {x, -1.0f, z}, {1, 0.5f, 0}, {x + 0.3f, 1.0f, z}, {0, 0.5f, 1}));
    }
    for (int t = 0; t < 20; t++) {
        Vec3 pts[8];
        float radii[8];
        for (int i = 0; i < 8; i++) {
            pts[i] = {-3.0f + 0.3f * (float)t, -2.0f + 0.4f * (float)i, -8.0f - 0.2f * (float)i};
            radii[i] = 0.2f;
        }
        ASSERT_TRUE(appendTube(b, pts, radii, 8, 10, {0.2f, 0.9f, 0.3f}));
    }
    EXPECT_GT(b.cap, 8192);
    ASSERT_NE(b.glPos, 0u);
    ASSERT_NE(b.glCol, 0u);
    ASSERT_NE(b.glIdx, 0u);
    EXPECT_EQ(mappingOf(b.glPos), (void*)b.pos);   // the batch's arrays are the GL's memory
    EXPECT_EQ(mappingOf(b.glCol), (void*)b.col);
    EXPECT_EQ(b.pos[0], -6.0f);                    // kept across the growth
    EXPECT_EQ(b.pos[3 * 8191 + 1], 1.0f);

    std::vector<unsigned char> held = picture(batchDraw, &b);
    EXPECT_TRUE(held == picture(batchDrawPlain, &b));
    int lit = 0;
    for (size_t i = 0; i < held.size(); i += 4) lit += held[i] + held[i + 1] + held[i + 2] > 0;
    EXPECT_GT(lit, 500);

    // Once the frame is shown the GL has passed the fence that follows the
    // draws: a rebuild writes in place, into the same mapping, and the next
    // draw shows it.
    batchFrameShown();
    const float* mapping = b.pos;
    b.count = 0;
    ASSERT_TRUE(batchSegment(&b, {-0.5f, 0, -2}, {1, 1, 1}, {0.5f, 0, -2}, {1, 1, 1}));
    EXPECT_EQ(b.pos, mapping);
    std::vector<unsigned char> rebuilt = picture(batchDraw, &b);
    EXPECT_TRUE(rebuilt == picture(batchDrawPlain, &b));
    EXPECT_FALSE(rebuilt == held);
    glDisable(GL_DEPTH_TEST);
}

// A batch the GL may still be drawing -- drawn, and no fence placed after
// the draw -- is never written over nor waited for: the rebuild writes into
// fresh storage, what the batch still held copied over, while the GL keeps
// the old for the draws it has, and every draw shows what it was given.
TEST(BatchStore, RebuildOfABatchTheGlMayStillDrawWritesFreshStorage)
{
    resetWorld();
    testGlContext(100, 100);
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION); glLoadIdentity(); glOrtho(0, 100, 0, 100, -10, 10);
    glMatrixMode(GL_MODELVIEW); glLoadIdentity();
    ASSERT_TRUE(batchStoreInGl()) << "this GL maps no buffers for good";
    static LineBatch b = {nullptr, nullptr, 0, 0};
    ASSERT_TRUE(batchSegment(&b, {10, 10.5f, 0}, {1, 0, 0}, {90, 10.5f, 0}, {1, 0, 0}));
    ASSERT_TRUE(b.posMapped && b.colMapped && b.idxMapped);

    std::vector<unsigned char> first(100 * 100 * 4), grown(100 * 100 * 4);
    glClear(GL_COLOR_BUFFER_BIT);
    batchDraw(&b);   // not yet read back: the GL may still be drawing it
    const float* mapping = b.pos;
    unsigned buffer = b.glPos;
    // Appended to: the first segment comes along into the fresh storage.
    ASSERT_TRUE(batchSegment(&b, {10, 50.5f, 0}, {0, 1, 0}, {90, 50.5f, 0}, {0, 1, 0}));
    EXPECT_NE(b.pos, mapping);
    EXPECT_NE(b.glPos, buffer);
    EXPECT_EQ(mappingOf(b.glPos), (void*)b.pos);
    EXPECT_EQ(b.pos[0], 10.0f);
    glReadPixels(0, 0, 100, 100, GL_RGBA, GL_UNSIGNED_BYTE, first.data());
    EXPECT_EQ(first[(10 * 100 + 50) * 4], 255);   // the first draw: the red segment
    EXPECT_EQ(first[(50 * 100 + 50) * 4 + 1], 0); // and not the green one
    EXPECT_TRUE(picture(batchDraw, &b) == picture(batchDrawPlain, &b));
    grown = picture(batchDraw, &b);
    EXPECT_EQ(grown[(10 * 100 + 50) * 4], 255);
    EXPECT_EQ(grown[(50 * 100 + 50) * 4 + 1], 255);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
