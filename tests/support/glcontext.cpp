// tests/support/glcontext.cpp -- a hidden GLFW window and GL feedback capture.
#include "glcontext.h"

#include <cstdio>
#include <cstdlib>
#include <GLFW/glfw3.h>

#include "glwindow.h"
#include "xserver.h"

// Made by the first testGlContext call and kept, so later calls share one context and the GL state
// left in it.
static GLFWwindow* glWindow = nullptr;

GLFWwindow* testGlContext(int width, int height)
{
    if (!glWindow) {
        startXServer();
        if (!glfwInit()) { fprintf(stderr, "test support: glfwInit failed\n"); abort(); }
        glWindow = hiddenWindow(width, height, "mirazhul-test");
        if (!glWindow) { fprintf(stderr, "test support: no GL window\n"); abort(); }
    } else {
        int w, h;
        glfwGetFramebufferSize(glWindow, &w, &h);
        if (w != width || h != height) {
            glfwSetWindowSize(glWindow, width, height);
            // A resize reaches the framebuffer only after events have gone to and from the X
            // server, so it is polled: up to 200 rounds of at most about 10 ms, some two seconds.
            for (int i = 0; i < 200; i++) {
                glfwPollEvents();
                glfwGetFramebufferSize(glWindow, &w, &h);
                if (w == width && h == height) break;
                glfwWaitEventsTimeout(0.01);
            }
        }
    }
    // GL sets the viewport by itself only when a context is first made current, so a resize needs
    // this call.
    glViewport(0, 0, width, height);
    return glWindow;
}

std::vector<FeedbackItem> captureFeedback(const std::function<void()>& draw, int bufferFloats)
{
    std::vector<GLfloat> buf((size_t)bufferFloats);
    // The buffer must be named before entering feedback mode; GL rejects the call once inside it.
    glFeedbackBuffer(bufferFloats, GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative value when they
    // did not fit.
    GLint n = glRenderMode(GL_RENDER);
    std::vector<FeedbackItem> items;
    if (n < 0) { fprintf(stderr, "test support: feedback buffer overflow\n"); abort(); }
    // Reads the seven floats of one GL_3D_COLOR vertex and moves i past them, so a line takes 15
    // floats with its token.
    auto vertex = [&](GLint& i) {
        FeedbackVertex v = {buf[i], buf[i + 1], buf[i + 2], buf[i + 3], buf[i + 4], buf[i + 5], buf[i + 6]};
        i += 7;
        return v;
    };
    for (GLint i = 0; i < n;) {
        GLint token = (GLint)buf[i++];
        FeedbackItem it{FeedbackItem::Line, false, 0.0f, {}};
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            it.reset = token == GL_LINE_RESET_TOKEN;
            it.v.push_back(vertex(i));
            it.v.push_back(vertex(i));
        } else if (token == GL_POINT_TOKEN) {
            it.kind = FeedbackItem::Point;
            it.v.push_back(vertex(i));
        } else if (token == GL_POLYGON_TOKEN) {
            it.kind = FeedbackItem::Polygon;
            // A polygon carries its vertex count after the token: a triangle takes 1 + 1 + 3 * 7 =
            // 23 floats.
            int count = (int)buf[i++];
            for (int k = 0; k < count; k++) it.v.push_back(vertex(i));
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            it.kind = FeedbackItem::Marker;
            it.marker = buf[i++];
        } else {
            // Bitmap, draw-pixel and copy-pixel tokens carry one vertex.
            it.kind = FeedbackItem::Point;
            it.v.push_back(vertex(i));
        }
        items.push_back(it);
    }
    return items;
}
