// gl/fixedgl_web.cpp -- the fixed-function calls of door_fixed.cpp in a
// browser. WebGL 2 has none of them, and the page turns the door to its
// shader path as soon as the canvas's context is made (app/window_web.cpp),
// before anything is drawn; these names stand in so that the fixed
// implementation links, and each does nothing.
#include "gl/glfuncs.h"      // Required for: the GL's types and these calls' declarations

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
