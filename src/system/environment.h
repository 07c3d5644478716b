// system/environment.h -- switches the program reads from its environment.
//
//   environmentSwitch(name)  true when the environment variable name is set
//                            to anything but nothing or "0"
#pragma once

bool environmentSwitch(const char* name);
