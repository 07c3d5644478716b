// The drawing tests' instrument itself: GL feedback through the real
// context returns every segment a draw produced, a loop's closing one
// included, at the window coordinates the projection gives.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include "glcontext.h"

TEST(TestRig, FeedbackReturnsEverySegmentWhereItWasDrawn)
{
    testGlContext(64, 64);
    glMatrixMode(GL_PROJECTION); glLoadIdentity(); glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW); glLoadIdentity();
    auto items = captureFeedback([] {
        glBegin(GL_LINES); glVertex2f(1, 1); glVertex2f(10, 10); glVertex2f(20, 1); glVertex2f(30, 10); glEnd();
        glBegin(GL_LINE_LOOP); glVertex2f(1, 1); glVertex2f(10, 10); glVertex2f(20, 1); glEnd();
    });
    ASSERT_EQ(items.size(), 5u);   // two independent segments, a loop of three
    for (const FeedbackItem& it : items) EXPECT_EQ(it.kind, FeedbackItem::Line);
    EXPECT_FLOAT_EQ(items[1].v[0].x, 20.0f);
    EXPECT_FLOAT_EQ(items[1].v[1].y, 10.0f);
    EXPECT_FLOAT_EQ(items[4].v[1].x, 1.0f);   // the loop closes back on its start
}
