// system/notice.h -- a note shown to the user outside the program's window.
//
// For what the program says when it has no window to say it in, such as
// where a screensaver's options are set. On Windows a message box, which a
// program started from the Screen Saver Settings dialog needs, having no
// console; elsewhere the text on standard output.
//
//   showNotice(text)   shows the UTF-8 text (lines apart at '\n') and
//                      returns when the user has read it (the box closed)
#pragma once

void showNotice(const char* text);
