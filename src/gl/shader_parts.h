// gl/shader_parts.h -- what the door's shader path (gl/door_shader.cpp)
// lends the door's other files: its compiler and linker, so that a second
// program (gl/lines_quads.cpp) is made as its own is. Only the door's files
// include it.
//
//   doorLinkProgram(es, vertex, fragment, &reason)  the two shader bodies
//       compiled under the door's first lines for the context (#version 150
//       core, or 300 es on an ES context) and linked, attribute 0 named
//       position and 1 colour; 0 with the compiler's or the linker's first
//       line in reason. Only once the shader path has fetched its calls
#pragma once
#include <string>            // Required for: the reason a program cannot be had

unsigned doorLinkProgram(bool es, const char* vertex, const char* fragment, std::string* reason);
