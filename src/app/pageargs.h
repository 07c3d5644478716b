// app/pageargs.h -- a page's query string as the command line.
//
// In a browser the page (web/pre.js) hands its query string to main as
// arguments, "?seed=42&autopilot" as "--seed=42 --autopilot", so that a
// link can share a flight. A link also carries what the program does not
// know (a link's tracking tags), and asks for what a page cannot do.
//
//   pageArgsTake(&argc, argv)  keeps in argv the arguments a page may give:
//       every setting's option (state/settings.h), --seed, --autopilot,
//       --autopilot-bombs, --timedemo, --fps and --no-overlay; drops those
//       a page cannot do (--record, --record-size, --record-seconds,
//       --shots, --screensaver, --root, --window-id, --fullscreen, --help,
//       --version) with one line each on standard error ("--NAME is not
//       offered in a browser"), and drops the rest with one note on
//       standard output naming them all ("ignored page parameters: a, b")
#pragma once

void pageArgsTake(int* argc, char** argv);
