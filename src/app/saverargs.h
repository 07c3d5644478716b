// app/saverargs.h -- the arguments a Windows screensaver is started with.
//
// Windows starts a screensaver, a program named *.scr, with one of three
// requests: /s to show it (full screen), /p HWND to draw it in the preview
// box of the Screen Saver Settings dialog, whose window handle (decimal)
// follows, and /c to configure it; /p:HWND and /c:HWND are the same with
// the handle joined on, the letter may be either case and '-' may stand for
// '/'; no argument at all means configure. This module turns those requests
// into the program's own options before the command line is read, and only
// when the program's own name ends in ".scr" (any case), so that mirazhul
// itself keeps every argument as it is.
//
//   takeSaverArgs(&argc, &argv)   for a *.scr program: /s becomes
//       --screensaver, /p HWND and /p:HWND become --window-id=HWND (a
//       screensaver in that window, app/window.h); either keeps the start's
//       failures out of a message box (system/process.h). True when the
//       request is to configure (/c, /c:HWND, or nothing): the caller then
//       shows saverOptionsNote() and ends. Other arguments are left as they
//       are, for the command line to take or refuse
//   saverOptionsNote()   where the screensaver's options are set, in words
#pragma once
#include <string>            // Required for: std::string

bool        takeSaverArgs(int* argc, char*** argv);
std::string saverOptionsNote();
