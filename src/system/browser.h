// system/browser.h -- what the page around the program offers in a browser.
//
// The web build runs inside a page (web/index.html, web/pre.js): its frames
// come from the browser, its files live in the browser's storage, and a
// picture leaves it as a download. Everywhere else these calls do nothing
// (browser_native.cpp); in the web build they are browser_web.cpp.
//
//   inBrowser()            true in the web build
//   browserStart()         at the very start: what a process has elsewhere
//                          and a page's does not (the usual umask, 022:
//                          emscripten starts with 0777, and every file saved
//                          would come back from the browser's storage
//                          unreadable)
//   browserRunFrames(step, arg)  hands step(arg) to the browser as the page's
//                          frame, once a display refresh, and never returns
//                          (a page does not quit); returns at once elsewhere
//   browserStopFrames()    no frame is run after the one running (the page
//                          stays, its last picture shown)
//   browserFixedStep()     the page asks for frames of a fixed step, 1/60 s
//                          each however long they take (its hold=N, a test's
//                          repeatable picture)
//   browserKeepFiles()     the files under HOME are written to the browser's
//                          storage (IndexedDB), so that a reload finds them
//   browserDownloadFrame(w, h, name)  inside the frame, before it is shown:
//                          reads the w x h drawing buffer as RGBA and has the
//                          browser encode it as a PNG and download it as name
//   browserCanvasSize(&w, &h)  the canvas's size in pixels (the page keeps it
//                          at its place's size times devicePixelRatio)
//   browserToggleFullscreen()  the page's full screen on or off; only from
//                          inside a key or mouse event, as browsers require.
//                          True when the page is to be full screen
//   browserLeaveFullscreen()  out of full screen and the pointer released
//   browserLayoutKeyName(code)  what the user's keyboard layout prints for the
//                          key of that code (the browser's layout map, where
//                          it offers one), or "" when it does not say
#pragma once
#include <string>            // Required for: key names

bool        inBrowser();
void        browserStart();
void        browserRunFrames(void (*step)(void*), void* arg);
void        browserStopFrames();
bool        browserFixedStep();
void        browserKeepFiles();
void        browserDownloadFrame(int width, int height, const char* name);
void        browserCanvasSize(int* width, int* height);
bool        browserToggleFullscreen();
void        browserLeaveFullscreen();
std::string browserLayoutKeyName(const char* code);
