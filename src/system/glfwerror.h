// system/glfwerror.h -- what GLFW last said went wrong.
//
// GLFW reports its errors through a callback and otherwise only returns
// failure. keepGlfwErrors() installs a callback that keeps the description
// of the last error, and nothing else: an error the program survives adds
// nothing to a normal run's output. When start-up then fails,
// printGlfwError() writes that description on standard error, on a line of
// its own after the failure's fixed text ("glfwInit failed", "window
// creation failed"); with no description kept it writes nothing.
// Control characters in it (from a DISPLAY value, say) are written as \n, \t
// or \xHH, so that it stays one line.
#pragma once

void keepGlfwErrors();
void printGlfwError();
