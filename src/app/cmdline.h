// app/cmdline.h -- the command line and the usage text.
//
// The arguments are applied left to right, after the settings file: each
// setting's option "--name=value" (the table in state/settings.h gives the
// name and the range) is clamped within its range, lower bound first, and
// the last of a repeated option counts. The other options are kept for the
// module that uses them: --shots, --record, --record-size and
// --record-seconds (capture/capture.h), --autopilot and --autopilot-bombs
// (flight/autopilot.h), --seed (flight/start.h), --screensaver
// (app/screensaver.h), --root and --window-id (app/window.h, with their
// one-dash forms); --fps and -fps show the frame-time graph
// (overlay/framegraph.h); --no-overlay sets g_hideOverlay
// (state/runstate.h); main reads --timedemo (src/timedemo.h). After the
// last argument each minimum/maximum pair, file values included, is put in
// order.
//
//   parseArgs(argc, argv, &fullscreen)  applies argv[1..]: "--fullscreen"
//       sets *fullscreen (so does "--screensaver" without a host window);
//       "--help"/"-h" prints the usage text and "--version" the lines
//       "mirazhul VERSION" and "MIT licence", each ending the scan with
//       ARGS_EXIT_OK, or ARGS_EXIT_ERROR when what they printed could not
//       be written ("mirazhul: write error: REASON" on standard error);
//       anything else writes "unknown arg: ARG" on standard error and the
//       usage text on standard output (ARGS_EXIT_ERROR)
//   argval(arg, name, &v)  "name=value" -> v = value as strtod reads it (0
//       for no number, and for nan), narrowed to float; false and v
//       untouched when arg is not "name=..."
//   usage(argv0)    prints the usage text on standard output
#pragma once

enum ArgsOutcome {
    ARGS_RUN,         // go on with the program
    ARGS_EXIT_OK,     // --help or --version printed: exit status 0
    ARGS_EXIT_ERROR   // unknown argument reported, or the answer to --help
                      // or --version could not be written: exit status 1
};

ArgsOutcome parseArgs(int argc, char** argv, bool* fullscreen);
bool        argval(const char* arg, const char* name, float* out);
void        usage(const char* argv0);
