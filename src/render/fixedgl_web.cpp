// render/fixedgl_web.cpp -- the seam where the web build waits for the
// render door's shader path. WebGL 2 has no fixed-function GL, so these
// names of the desktop's drawing have nothing behind them in a browser;
// until the door is in the tree the page never draws through them
// (main.cpp, drawsWorld), and this file goes when it comes. Each one does
// nothing.
#include <GLFW/glfw3.h>      // Required for: the GL's types and these calls' declarations

extern "C" {
void glBegin(GLenum) {}
void glEnd() {}
void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) {}
void glVertex2f(GLfloat, GLfloat) {}
void glVertex3f(GLfloat, GLfloat, GLfloat) {}
void glColorPointer(GLint, GLenum, GLsizei, const GLvoid*) {}
void glVertexPointer(GLint, GLenum, GLsizei, const GLvoid*) {}
void glEnableClientState(GLenum) {}
void glDisableClientState(GLenum) {}
void glFogf(GLenum, GLfloat) {}
void glFogfv(GLenum, const GLfloat*) {}
void glFogi(GLenum, GLint) {}
void glFrustum(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {}
void glOrtho(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {}
void glMultMatrixf(const GLfloat*) {}
void glPushMatrix() {}
void glPopMatrix() {}
void glTranslatef(GLfloat, GLfloat, GLfloat) {}
}
