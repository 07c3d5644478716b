// state/runstate.cpp -- the run's shared state, its clock and the out-of-memory exit.
#include "state/runstate.h"

#include <chrono>            // Required for: steady_clock
#include <cstdio>            // Required for: printf(), fprintf(), fflush()
#include <cstdlib>           // Required for: exit()

// Functions of other modules used here [Module: config]
// The exit keeps the live settings: the settings file is written from here,
// though the code that writes it sits on the floor above (app/configsave.cpp).
bool saveConfig();

float dt = 0.0f;
int   fbWidth = 0, fbHeight = 0;

double   g_lastInput = 0.0;
uint32_t g_rng = 625341585u;
bool     g_timedemo = false;
bool     g_screensaver = false;
bool     g_hideOverlay = false;
float    g_contentScale = 1.0f;
const char* g_drawing = "FIXED";

unsigned char g_fullscreen = 0;
int    g_winX = 80, g_winY = 80;
int    g_winW = 1280, g_winH = 720;

// Seconds on a clock that never steps back; only differences mean anything.
double stageClock()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Ends the status line first, so the error stands on a line of its own.
void dieOutOfMemory(const char* what)
{
    printf("\n");
    fflush(stdout);
    saveConfig();
    fprintf(stderr, "mirazhul: out of memory growing %s\n", what);
    exit(1);
}
