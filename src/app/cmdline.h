// app/cmdline.h -- the command line and the usage text.
//
//   parseArgs(...)   applies argv[1..] left to right: "--fullscreen" sets
//                    *fullscreen; "--help"/"-h" prints the usage text and
//                    ends the scan (ARGS_EXIT_OK); "--version" prints
//                    "mirazhul VERSION" and "MIT licence" and ends it the
//                    same way; the eleven value options
//                    "--name=value" are clamped, lower bound first, and the
//                    last of a repeated option counts (--max-arms is clamped
//                    as a float, then truncated); "--shots=DIR",
//                    "--record=DIR", "--record-size=WxH" and
//                    "--record-seconds=S" are kept for the screenshots and the
//                    recording, which checks them (capture/capture.h); "--autopilot" and
//                    "--autopilot-bombs" set their flags (flight/autopilot.h);
//                    "--seed=N" keeps the flight's seed (flight/start.h);
//                    "--screensaver" makes the run a screensaver, full
//                    screen (app/screensaver.h); "--root" and
//                    "--window-id=ID" (and "--window-id ID", "-window-id
//                    ID") make it one in a host's window (app/window.h);
//                    "--fps" and "-fps" show the frame-time graph
//                    (overlay/framegraph.h); "--no-overlay" sets
//                    g_hideOverlay (state/runstate.h);
//                    anything else writes "unknown arg: ARG" on standard
//                    error and the usage text on standard output
//                    (ARGS_EXIT_ERROR). Then each minimum/maximum pair, file
//                    values included, is put in order. When what --help or
//                    --version printed cannot be written (a full device),
//                    "mirazhul: write error: REASON" goes to standard error
//                    and the outcome is ARGS_EXIT_ERROR.
//   argval(arg, name, out)  "name=value" -> *out = value as strtod reads it
//                    (0 for no number, and for nan), narrowed to float; false
//                    and *out untouched when arg is not "name=..."
//   usage(argv0)     prints the usage text on standard output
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
