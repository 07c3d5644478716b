// overlay/help.h -- the help screen: every binding of the keyboard, the
// mouse and the gamepad, with the keys named as the user's layout names
// them.
//
// F1 or H shows it (g_showHelp, overlay/overlay.h, where the rest of the
// overlay steps aside for it), drawn in the stroke font on a dimmed box in
// the middle of the window while the flight goes on under it. It is
// grouped as the README groups the bindings: FLYING and MOUSE in the left
// column, SHAPING THE WORLD and GAMEPAD in the right. It scales with the
// window's height like the panel (H / 240 pixels a unit) and shrinks
// further where the window is too small for it, so it is never cut. Its
// foot names the drawing in use as the frame-time graph does (g_drawing,
// state/runstate.h): "DRAWING: FIXED", "DRAWING: SHADER" or "DRAWING: CORE".
//
// Keys are named by the names the help is given (helpNameKey): the program
// gives it its layout's name of every printable key when the help opens, so
// an AZERTY keyboard reads Z/S for throttle. A key without a name given, or
// with one the font cannot draw, is named as on a US keyboard; the keys
// that print nothing have their usual names (ESC, TAB, SPACE, F1, PGUP,
// LEFT ...).
//
//   helpNameKey(key, name)  names a GLFW key code (UTF-8, as the layout
//       gives it; nullptr or "" forgets the name); false when the name is
//       not taken (the code out of range, or the name cannot be drawn)
//   helpKeyName(key)        the name the help shows for a key, upper case
//   helpKeyCell(W, H, key, &x, &y, &unit)  where, on a W x H framebuffer,
//       the first character of the first line naming `key` first starts:
//       the top-left corner of its cell and the unit of its text (a cell is
//       5 units wide, a capital 6 high); false when no line starts with it
//   helpEscapeDoes(what)    what the help says Escape does when the help
//       is closed: "QUIT" until told otherwise (a page, which does not quit,
//       says "LEAVE FULL SCREEN"); what is kept, not copied, and fits the
//       column in 17 cells
//   helpKeyDoes(key)        what the help says a key of the left column
//       (flying and the program's switches) does; nullptr for another
//   drawHelp()              draws it over the frame, between beginOverlay
//       and endOverlay
#pragma once

bool        helpNameKey(int key, const char* name);
const char* helpKeyName(int key);
bool        helpKeyCell(int W, int H, int key, float* x, float* y, float* unit);
void        helpEscapeDoes(const char* what);
const char* helpKeyDoes(int key);
void        drawHelp();
