// app/helpkeys.h -- the keys of the help screen (overlay/help.h).
//
//   helpKey(key, action)  acts on a key press or repeat if it is one of the
//       help's: F1 or H shows or hides the help (on a press), Escape hides a
//       help that is shown; true when the key has been dealt with. Escape
//       with no help shown is not the help's (it quits), except for the
//       repeats of an Escape whose press closed the help: holding Escape to
//       close the help never quits as well.
//   learnKeyNames()  gives the help the keyboard layout's name of every
//       printable key (glfwGetKeyName; in a browser its layout map where it
//       offers one, else the usual US names); helpKey calls it each time the
//       help opens, so a layout changed since is named as it is now
#pragma once

bool helpKey(int key, int action);
void learnKeyNames();
