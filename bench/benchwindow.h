// bench/benchwindow.h -- a GL context for the drawing benchmarks.
//
//   benchWindow()  a hidden 640 x 360 window with a current compatibility
//                  context, made once (bench_bombs.cpp); null without a display
#pragma once

struct GLFWwindow;

GLFWwindow* benchWindow();
