// system/process.h -- the process's standard streams and its signals.
//
// A desktop program is started in unlucky ways: from a terminal that is
// later closed, behind a pipe whose reader goes away, with a standard
// stream closed, or ended by a signal. None of these may cost the user the
// settings of the run. main() calls the first four at the very start,
// before anything opens a file, and reads the fifth once per frame; the
// builders of the world read it too, from any thread.
//
//   openMissingStandardStreams()  any of descriptors 0, 1, 2 that is closed
//       is opened on /dev/null, so that the next file or socket opened (the
//       X connection, the settings file) cannot take its number and receive
//       the console's text
//                        On Windows, where the program is a windowed one,
//                        streams that are missing are the console of the
//                        program that started it (cmd, PowerShell) when it
//                        has one; without one, a line written on standard
//                        error is shown in a message box at exit
//   keepStartFailuresQuiet()  no message box at exit (a screensaver's run,
//       which nobody sits in front of); nothing on POSIX systems
//   ignoreBrokenPipe()   SIGPIPE is ignored: a write to a console whose
//       reader has gone fails quietly (EPIPE) and the program flies on
//   ignoreFileSizeSignal()  SIGXFSZ is ignored: a write past the file-size
//       limit (ulimit -f, prlimit --fsize) fails with EFBIG instead of ending
//       the program, so the save, a screenshot or a recorded frame that hits
//       it says so in its own failure line and the settings on disk stay whole
//   watchQuitSignals()   SIGINT, SIGTERM and SIGHUP no longer end the
//       program at once: their handler only records that one came. A signal
//       already ignored when the program starts (nohup) stays ignored
//                        On Windows the same hold for the console's quit
//                        events: Ctrl+C, Ctrl+Break, the console closed, log-
//                        off and shut-down (and there is no SIGPIPE to ignore)
//   quitSignalled()      true once one of those signals has come; the frame
//       loop then asks the window to close, so the run ends as the close
//       button ends it (the frame finished, the shutdown newline, the save,
//       exit status 0). From the first true on, the three signals take
//       their default action again: a second one during shutdown ends the
//       program at once. Safe to call from any thread: the builders of the
//       world stop at their next piece of work once it is true. A run that
//       has not ended two seconds after the signal is stuck in a call that
//       never returns (a GL call): a watchdog thread, started by
//       watchQuitSignals, then gives the signal its default action (on
//       Windows ends the process), without the save
//   saveBegins(), saveEnds()  bracket a save (the settings, the recording's last
//       frames): a save under way
//       when the watchdog's time is up is finished first
#pragma once

void openMissingStandardStreams();
void keepStartFailuresQuiet();
void ignoreBrokenPipe();
void ignoreFileSizeSignal();
void watchQuitSignals();
bool quitSignalled();
void saveBegins();
void saveEnds();
