// Checks the test rig itself: a GL context and feedback capture work.
#include <gtest/gtest.h>
#include <GLFW/glfw3.h>
#include "glcontext.h"

TEST(TestRig, FeedbackSeesLinePrimitives)
{
    testGlContext(64, 64);
    glMatrixMode(GL_PROJECTION); glLoadIdentity(); glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW); glLoadIdentity();
    glEnable(GL_LINE_STIPPLE);
    auto items = captureFeedback([] {
        glBegin(GL_LINES); glVertex2f(1, 1); glVertex2f(10, 10); glVertex2f(20, 1); glVertex2f(30, 10); glEnd();
        glBegin(GL_LINE_LOOP); glVertex2f(1, 1); glVertex2f(10, 10); glVertex2f(20, 1); glEnd();
    });
    int lines = 0, resets = 0;
    for (auto& it : items) if (it.kind == FeedbackItem::Line) { lines++; resets += it.reset; }
    printf("lines=%d resets=%d\n", lines, resets);
    EXPECT_EQ(lines, 5);
}
