// app/glfwerror.h -- what GLFW last said went wrong, for a start-up failure.
//
// GLFW reports its errors through a callback and otherwise only returns
// failure. The callback keeps the last description and prints nothing, so an
// error the program survives adds nothing to a run's output; a start-up that
// fails prints it after its own line ("glfwInit failed", "window creation
// failed").
//
//   keepGlfwErrors()   installs the callback that keeps the last description
//   printGlfwError()   writes that description on standard error as one
//                      line (overlay/oneline.h); nothing when none was kept
#pragma once

void keepGlfwErrors();
void printGlfwError();
