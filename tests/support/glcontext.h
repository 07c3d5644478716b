// tests/support/glcontext.h -- a real OpenGL context for drawing tests.
//
// testGlContext(w, h) starts the private X server if needed and makes
// current a compatibility-profile context (Mesa's software renderer) on a
// hidden GLFW window with a w x h framebuffer; the same window is reused by
// later calls of the process (resized when asked for another size).
//
// captureFeedback(draw) runs draw() in GL feedback mode (GL_3D_COLOR) and
// returns the primitives the GL produced after transformation and clipping,
// in window coordinates (x right, y up, origin bottom-left; z in 0..1).
// A line loop or strip comes back as separate segments. Mesa never flags the
// first segment of a primitive (no GL_LINE_RESET_TOKEN), so primitives cannot
// be counted from the segments alone: bracket draws with glPassThrough
// markers, or group segments by where they lie. Polygons and points come
// back too; pass-through markers as `marker`.
#pragma once
#include <functional>
#include <vector>

struct GLFWwindow;

struct FeedbackVertex { float x, y, z, r, g, b, a; };

struct FeedbackItem {
    enum Kind { Line, Point, Polygon, Marker } kind;
    bool  reset;                    // Line: first segment of a primitive
    float marker;                   // Marker: the glPassThrough value
    std::vector<FeedbackVertex> v;  // 2 for a line, 1 for a point, n for a polygon
};

GLFWwindow* testGlContext(int width = 256, int height = 256);
std::vector<FeedbackItem> captureFeedback(const std::function<void()>& draw,
                                          int bufferFloats = 1 << 22);
