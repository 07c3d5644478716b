// tests/support/e2e.h -- driving the real program as a person would.
//
// launchProgram starts the mirazhul binary (MIRAZHUL_BIN) with the given
// arguments under the test's own X server and window manager, with HOME set
// to a fresh temporary directory (or the one given), standard output and
// standard error captured to files. Every wait polls with a timeout: the
// software renderer draws only a few frames a second.
//
// Keys are sent with xdotool to the focused program window as real device
// events (they auto-repeat when held); window pixels are read with
// ImageMagick's import.
#pragma once
#include <string>
#include <vector>
#include <sys/types.h>

struct Program {
    pid_t       pid = -1;
    std::string home;        // the HOME it runs with
    std::string outPath;     // captured standard output
    std::string errPath;     // captured standard error
    unsigned long window = 0;
    int         status = -1; // exit status once it has ended, -1 before
};

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;  // w * h * 3, rows top to bottom
    const unsigned char* at(int x, int y) const { return &rgb[3 * ((size_t)y * w + x)]; }
};

struct WindowGeometry { int x = 0, y = 0, w = 0, h = 0; };

std::string makeTempDir();
// The path of the program under test.
std::string programBinary();
std::string readFile(const std::string& path);
void        writeFile(const std::string& path, const std::string& text);
// The names in dir (dot files included, "." and ".." not), sorted.
std::vector<std::string> namesIn(const std::string& dir);

// Starts the program. env entries "NAME=value" are added to (or, as "NAME",
// removed from) the environment; withDisplay false runs it with no DISPLAY.
Program launchProgram(const std::vector<std::string>& args, const std::string& home = "",
                      bool withDisplay = true, const std::vector<std::string>& env = {});
// Like launchProgram with a display, but the program's descriptor `fd` is
// `with` (duplicated onto it) or, when `with` is -1, closed.
Program launchProgramWithDescriptor(const std::vector<std::string>& args, int fd, int with,
                                    const std::string& home = "");
// Runs the program to its end without a display: returns the exit status
// (-1 on timeout) and fills out and err.
int runProgram(const std::vector<std::string>& args, std::string* out, std::string* err,
               const std::string& home = "", const std::vector<std::string>& env = {},
               double timeout = 20.0);

// Starts the program with a fresh HOME whose settings file holds `config`
// (no file when empty), and waits for its window and its status line.
Program startProgram(const std::string& config = "", const std::vector<std::string>& args = {});
// Presses Escape in the program's window; returns its exit status.
int quitProgram(Program& p);

std::string programOutput(const Program& p);
std::string programErrors(const Program& p);
bool waitForOutput(const Program& p, const std::string& text, double timeout = 20.0);
bool waitForWindow(Program& p, double timeout = 20.0);   // sets p.window
int  waitForExit(Program& p, double timeout = 20.0);     // exit status; kills on timeout
void stopProgram(Program& p);                            // kill if still running

void focusWindow(const Program& p);
void pressKey(const Program& p, const std::string& keysym);   // press and release
void keyDown(const Program& p, const std::string& keysym);
void keyUp(const Program& p, const std::string& keysym);
void closeWindowPolitely(const Program& p);                   // as the close button

WindowGeometry windowGeometry(const Program& p);
Image grabWindow(const Program& p);
// Decodes an image file (a PNG, say) with ImageMagick; empty when it cannot.
Image readImageFile(const std::string& path);
// Waits until the window's pixels satisfy pred (polling); returns the last grab.
bool waitForImage(const Program& p, bool (*pred)(const Image&), double timeout, Image* last);
// Runs a shell command, returns its standard output.
std::string shell(const std::string& command);
// Runs a shell command: its exit status (-1 when it did not exit), with its
// standard output in *out.
int shellStatus(const std::string& command, std::string* out);
