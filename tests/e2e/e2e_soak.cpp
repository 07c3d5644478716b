// A long flight as a person might make it, to see the program hold up: the
// real program under Xvfb and openbox, flown with scripted keys -- every
// setting key down and up across its whole range, the render distance from
// one end to the other, full screen on and off, a window resize, throttle and
// turns, a bomb every few seconds -- then Escape. Resident memory is sampled
// all along and printed as a curve.
//
// The flight lasts two minutes; MIRAZHUL_SOAK_SECONDS=1800 makes it thirty
// (the cycle of sweeps and flying repeats until the time is up).
//
// Every setting key the script sends is also stepped in a copy of the
// settings kept here, with the same single-precision steps and bounds, so
// after every batch of keys the status line must read exactly as that copy
// says (no key lost, none taken twice), and the file saved at exit must hold
// exactly its values.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e.h"

namespace {

double secondsNow()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// ---------------------------------------------------------------------------
// The settings as the keys should leave them.

struct Expected {
    float terrainHue = 0.075f, mountainFreq = 1.0f, mountainRough = 0.5f;
    float mountainMinH = 6.0f, mountainMaxH = 26.0f;
    float cactusFreq = 0.35f, cactusSizeVar = 0.55f;
    float cactusMinSize = 4.0f, cactusMaxSize = 12.0f, cactusHue = 0.33f;
    int   maxArms = 5;
    float viewRadius = 128.0f;
};

// v + step kept within lo .. hi, the lower bound tested first.
float stepped(float v, float step, float lo, float hi)
{
    v = v + step;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float hueStepped(float hue, bool up)
{
    return up ? fmodf(hue + 0.01f, 1.0f) : fmodf(hue - 0.01f + 1.0f, 1.0f);
}

// Steps the copy for one press of a setting key (its xdotool name).
void stepExpected(Expected& e, const std::string& key)
{
    if      (key == "1")            e.terrainHue = hueStepped(e.terrainHue, false);
    else if (key == "2")            e.terrainHue = hueStepped(e.terrainHue, true);
    else if (key == "3")            e.mountainFreq = stepped(e.mountainFreq, -0.05f, 0.2f, 4.0f);
    else if (key == "4")            e.mountainFreq = stepped(e.mountainFreq, 0.05f, 0.2f, 4.0f);
    else if (key == "comma")        e.mountainRough = stepped(e.mountainRough, -0.05f, 0.0f, 1.0f);
    else if (key == "period")       e.mountainRough = stepped(e.mountainRough, 0.05f, 0.0f, 1.0f);
    else if (key == "t")            e.mountainMinH = stepped(e.mountainMinH, -1.0f, 0.0f, e.mountainMaxH);
    else if (key == "y")            e.mountainMinH = stepped(e.mountainMinH, 1.0f, 0.0f, e.mountainMaxH);
    else if (key == "u")            e.mountainMaxH = stepped(e.mountainMaxH, -1.0f, e.mountainMinH, 80.0f);
    else if (key == "i")            e.mountainMaxH = stepped(e.mountainMaxH, 1.0f, e.mountainMinH, 80.0f);
    else if (key == "5")            e.cactusFreq = stepped(e.cactusFreq, -0.02f, 0.0f, 1.0f);
    else if (key == "6")            e.cactusFreq = stepped(e.cactusFreq, 0.02f, 0.0f, 1.0f);
    else if (key == "7")            e.cactusSizeVar = stepped(e.cactusSizeVar, -0.02f, 0.0f, 0.95f);
    else if (key == "8")            e.cactusSizeVar = stepped(e.cactusSizeVar, 0.02f, 0.0f, 0.95f);
    else if (key == "j")            e.cactusMinSize = stepped(e.cactusMinSize, -0.5f, 1.0f, e.cactusMaxSize);
    else if (key == "k")            e.cactusMinSize = stepped(e.cactusMinSize, 0.5f, 1.0f, e.cactusMaxSize);
    else if (key == "n")            e.cactusMaxSize = stepped(e.cactusMaxSize, -0.5f, e.cactusMinSize, 30.0f);
    else if (key == "m")            e.cactusMaxSize = stepped(e.cactusMaxSize, 0.5f, e.cactusMinSize, 30.0f);
    else if (key == "9")            e.cactusHue = hueStepped(e.cactusHue, false);
    else if (key == "0")            e.cactusHue = hueStepped(e.cactusHue, true);
    else if (key == "minus")        { if (e.maxArms > 0) e.maxArms -= 1; }
    else if (key == "equal")        { if (e.maxArms < 12) e.maxArms += 1; }
    else if (key == "bracketleft")  e.viewRadius = stepped(e.viewRadius, -16.0f, 40.0f, 960.0f);
    else if (key == "bracketright") e.viewRadius = stepped(e.viewRadius, 16.0f, 40.0f, 960.0f);
    else ADD_FAILURE() << "not a setting key: " << key;
}

// The status line the copy should show (without its leading '\r').
std::string statusText(const Expected& e)
{
    char buf[512];
    snprintf(buf, sizeof buf,
             "terrainHue=%.3f mtnFreq=%.2f mtnRough=%.2f mtnH=%.0f-%.0f cactusFreq=%.2f "
             "sizeVar=%.2f size=%.1f-%.1f cactusHue=%.3f maxArms=%d rDist=%.0f   ",
             e.terrainHue, e.mountainFreq, e.mountainRough, e.mountainMinH, e.mountainMaxH,
             e.cactusFreq, e.cactusSizeVar, e.cactusMinSize, e.cactusMaxSize, e.cactusHue,
             e.maxArms, e.viewRadius);
    return buf;
}

// The configuration file the copy should be saved as.
std::string configText(const Expected& e)
{
    char buf[1024];
    snprintf(buf, sizeof buf,
             "terrainHue %.5f\nmountainFreq %.5f\nmountainRough %.5f\nmountainMinH %.5f\n"
             "mountainMaxH %.5f\ncactusFreq %.5f\ncactusSizeVar %.5f\ncactusMinSize %.5f\n"
             "cactusMaxSize %.5f\ncactusHue %.5f\nmaxArms %d\nviewRadius %.3f\n",
             e.terrainHue, e.mountainFreq, e.mountainRough, e.mountainMinH, e.mountainMaxH,
             e.cactusFreq, e.cactusSizeVar, e.cactusMinSize, e.cactusMaxSize, e.cactusHue,
             e.maxArms, e.viewRadius);
    return buf;
}

// ---------------------------------------------------------------------------
// Resident memory, sampled from /proc every few seconds on its own thread.

const double kSampleEvery = 2.0;   // seconds between samples

struct Sample {
    double t;            // seconds since the window opened
    long   rssKb;        // VmRSS
    std::string phase;   // what the script was doing
};

// VmRSS of a process in kB; -1 once it has gone.
long residentKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return atol(line.c_str() + 6);
    return -1;
}

struct MemoryWatch {
    pid_t pid = -1;
    double t0 = 0;
    std::mutex lock;
    std::string phase = "start";
    std::vector<Sample> samples;
    std::atomic<bool> stop{false};
    std::thread worker;
};

void setPhase(MemoryWatch& w, const std::string& phase)
{
    std::lock_guard<std::mutex> g(w.lock);
    w.phase = phase;
}

void startWatch(MemoryWatch& w, pid_t pid)
{
    w.pid = pid;
    w.t0 = secondsNow();
    w.worker = std::thread([&w] {
        while (!w.stop) {
            long kb = residentKb(w.pid);
            if (kb >= 0) {
                std::lock_guard<std::mutex> g(w.lock);
                w.samples.push_back({secondsNow() - w.t0, kb, w.phase});
            }
            double next = secondsNow() + kSampleEvery;
            while (!w.stop && secondsNow() < next) sleepSeconds(0.05);
        }
    });
}

void stopWatch(MemoryWatch& w)
{
    w.stop = true;
    if (w.worker.joinable()) w.worker.join();
}

// ---------------------------------------------------------------------------
// The script: keys sent to the program and the waits for their effect.

const double kKeyTimeout = 120.0;   // one batch of keys at the slowest frames
const double kBombEvery = 3.0;      // seconds between bombs
const int    kBatch = 20;           // presses sent in one go

struct Flight {
    Program p;
    Expected e;
    MemoryWatch mem;
    long statusLines = 1;     // status lines printed so far (one at start)
    size_t outRead = 0;       // bytes of standard output looked at
    long outSeen = 0;         // status lines seen in them
    std::string lastStatus;   // text of the last complete one
    bool bombing = true;      // drop bombs while waiting
    double lastBomb = 0;
    int bombsDropped = 0;
};

void bombTick(Flight& f)
{
    if (!f.bombing || secondsNow() - f.lastBomb < kBombEvery) return;
    pressKey(f.p, "space");
    f.lastBomb = secondsNow();
    f.bombsDropped++;
}

// Reads what the program has printed since the last look: counts the status
// lines (each begins with '\r') and keeps the text of the last one, which a
// read may catch half written and the next completes.
void readStatus(Flight& f)
{
    std::ifstream in(f.p.outPath, std::ios::binary);
    in.seekg((std::streamoff)f.outRead);
    std::string more((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i < more.size(); i++) {
        if (more[i] == '\r') {
            f.outSeen++;
            f.lastStatus.clear();
        } else if (more[i] != '\n') {
            f.lastStatus += more[i];
        }
    }
    f.outRead += more.size();
}

// Waits (dropping bombs on time) until the console shows every status line
// sent so far and the last one reads as the copy says.
bool waitForStatus(Flight& f, double timeout = kKeyTimeout)
{
    std::string want = statusText(f.e);
    double end = secondsNow() + timeout;
    do {
        readStatus(f);
        if (f.outSeen >= f.statusLines && f.lastStatus == want) return true;
        if (f.outSeen > f.statusLines) break;   // a key taken twice
        bombTick(f);
        sleepSeconds(0.03);
    } while (secondsNow() < end);
    ADD_FAILURE() << "status lines " << f.outSeen << " of " << f.statusLines
                  << "\n  want: " << want << "\n  last: " << f.lastStatus;
    return false;
}

// Presses a setting key n times (in batches), stepping the copy alike.
bool pressSetting(Flight& f, const std::string& key, int n)
{
    while (n > 0) {
        int k = n < kBatch ? n : kBatch;
        std::string cmd = "xdotool key --clearmodifiers --delay 4";
        for (int i = 0; i < k; i++) {
            cmd += " " + key;
            stepExpected(f.e, key);
        }
        shell(cmd + " 2>/dev/null");
        f.statusLines += k;
        if (!waitForStatus(f)) return false;
        n -= k;
    }
    return true;
}

// The value of the setting that `key` steps, as the copy holds it.
float valueOf(const Expected& e, const std::string& key)
{
    struct Field { const char* down; const char* up; float value; };
    const Field fields[] = {
        {"1", "2", e.terrainHue},        {"3", "4", e.mountainFreq},
        {"comma", "period", e.mountainRough},
        {"t", "y", e.mountainMinH},      {"u", "i", e.mountainMaxH},
        {"5", "6", e.cactusFreq},        {"7", "8", e.cactusSizeVar},
        {"j", "k", e.cactusMinSize},     {"n", "m", e.cactusMaxSize},
        {"9", "0", e.cactusHue},         {"minus", "equal", (float)e.maxArms},
        {"bracketleft", "bracketright", e.viewRadius},
    };
    for (const Field& f : fields)
        if (key == f.down || key == f.up) return f.value;
    ADD_FAILURE() << "not a setting key: " << key;
    return 0.0f;
}

// One more press of `key` would change its setting (it is not at a bound).
bool moves(const Expected& e, const std::string& key)
{
    Expected next = e;
    stepExpected(next, key);
    return valueOf(next, key) != valueOf(e, key);
}

// Presses `key` until its setting stands at its bound, then once more to see
// the bound hold.
bool pressToBound(Flight& f, const std::string& key)
{
    int n = 0;
    for (Expected probe = f.e; moves(probe, key); n++) stepExpected(probe, key);
    return pressSetting(f, key, n + 1);
}

// Presses `key` until its setting has reached `target` (from above for a
// lowering key, from below for a raising one) or its bound.
bool pressToward(Flight& f, const std::string& key, float target, bool lowering)
{
    int n = 0;
    for (Expected probe = f.e; moves(probe, key); n++) {
        float v = valueOf(probe, key);
        if (lowering ? v <= target : v >= target) break;
        stepExpected(probe, key);
    }
    return pressSetting(f, key, n);
}

// One setting pair: down to its lower end, up to its upper end, back down
// to where it was.
bool sweepPair(Flight& f, const std::string& down, const std::string& up)
{
    float start = valueOf(f.e, down);
    return pressToBound(f, down) && pressToBound(f, up) && pressToward(f, down, start, true);
}

// A hue, which wraps: a whole turn down and a whole turn up, each a few
// steps past where it began.
bool sweepHue(Flight& f, const std::string& down, const std::string& up)
{
    return pressSetting(f, down, 103) && pressSetting(f, up, 103);
}

bool sweepSettings(Flight& f)
{
    setPhase(f.mem, "settings");
    return sweepHue(f, "1", "2") && sweepPair(f, "3", "4") && sweepPair(f, "comma", "period") &&
           sweepPair(f, "t", "y") && sweepPair(f, "u", "i") && sweepPair(f, "5", "6") &&
           sweepPair(f, "7", "8") && sweepPair(f, "j", "k") && sweepPair(f, "n", "m") &&
           sweepHue(f, "9", "0") && sweepPair(f, "minus", "equal");
}

// The render distance one step at a time up to its far end and back to its
// near end, then to where it was; without cacti, which are the slow part of
// a far frame. The far distances are drawn one frame each.
bool sweepRenderDistance(Flight& f)
{
    setPhase(f.mem, "render distance");
    float radius = f.e.viewRadius, freq = f.e.cactusFreq;
    bool ok = pressToBound(f, "5");
    while (ok && moves(f.e, "bracketright")) ok = pressSetting(f, "bracketright", 1);
    ok = ok && pressSetting(f, "bracketright", 1) && pressToBound(f, "bracketleft") &&
         pressToward(f, "bracketright", radius, false) && pressToward(f, "6", freq, false);
    return ok;
}

// Two frames gone round the loop: a hue step there and back, each seen on
// the console.
bool twoFrames(Flight& f) { return pressSetting(f, "2", 1) && pressSetting(f, "1", 1); }

WindowGeometry waitForGeometry(const Program& p, int x, int y, int w, int h, double timeout)
{
    double end = secondsNow() + timeout;
    WindowGeometry g;
    do {
        g = windowGeometry(p);
        if (g.w == w && g.h == h && (x < 0 || (g.x == x && g.y == y))) break;
        sleepSeconds(0.1);
    } while (secondsNow() < end);
    return g;
}

const int kScreenW = 1920, kScreenH = 1080;   // the test X server's screen

// F on and off, a resize, F on and off again (back to the resized window),
// then the usual size again; each change drawn before the next.
bool changeWindow(Flight& f)
{
    setPhase(f.mem, "window");
    struct Step {
        int resizeW, resizeH;   // the size to give the window; 0: press F instead
        int x, y, w, h;         // the geometry it then takes (x -1: any place)
    };
    const Step steps[] = {
        {0, 0, 0, 0, kScreenW, kScreenH},
        {0, 0, -1, -1, 1280, 720},
        {960, 600, -1, -1, 960, 600},
        {0, 0, 0, 0, kScreenW, kScreenH},
        {0, 0, -1, -1, 960, 600},
        {1280, 720, -1, -1, 1280, 720},
    };
    for (const Step& s : steps) {
        std::string what = s.resizeW ? "resize to " + std::to_string(s.resizeW) + "x" +
                                           std::to_string(s.resizeH)
                                     : std::string("F");
        if (s.resizeW)
            shell("xdotool windowsize " + std::to_string(f.p.window) + " " +
                  std::to_string(s.resizeW) + " " + std::to_string(s.resizeH) + " 2>/dev/null");
        else
            pressKey(f.p, "f");
        WindowGeometry g = waitForGeometry(f.p, s.x, s.y, s.w, s.h, 30);
        EXPECT_EQ(g.w, s.w) << "after " << what;
        EXPECT_EQ(g.h, s.h) << "after " << what;
        if (g.w != s.w || g.h != s.h) return false;
        focusWindow(f.p);
        if (!twoFrames(f)) return false;
    }
    return true;
}

// Holds a flight key down for `seconds`, dropping bombs on time.
void hold(Flight& f, const std::string& key, double seconds)
{
    keyDown(f.p, key);
    double end = secondsNow() + seconds;
    while (secondsNow() < end) {
        bombTick(f);
        sleepSeconds(0.05);
    }
    keyUp(f.p, key);
}

// Flies for `seconds` at the usual render distance: full throttle round a
// square (legs strafing left or right, quarter turns), a glance up and down
// and a climb and descent on each leg, the altitude gauge on and off by
// turns, a brake and a full stop at the end.
void fly(Flight& f, double seconds)
{
    setPhase(f.mem, "flight");
    const double kLeg = 4.0;                     // seconds from turn to turn
    const double kGlance = 0.3;                  // seconds of each pitch or climb key
    const double kQuarterTurn = 1.5708 / 1.4;    // seconds at the turn rate
    double end = secondsNow() + seconds;
    pressKey(f.p, "g");
    bool gauge = true;
    keyDown(f.p, "w");
    for (int leg = 0; secondsNow() < end; leg++) {
        for (const char* key : {"Up", "Down", "Page_Up", "Page_Down"}) hold(f, key, kGlance);
        double remaining = std::max(end - secondsNow(), 0.0);
        hold(f, leg % 2 ? "d" : "a", std::min(kLeg - 4 * kGlance, remaining));
        if (secondsNow() >= end) break;
        hold(f, "Left", kQuarterTurn);
        if (leg % 4 == 3) {
            pressKey(f.p, "g");
            gauge = !gauge;
        }
    }
    keyUp(f.p, "w");
    hold(f, "s", 0.5);
    pressKey(f.p, "x");
    if (gauge) pressKey(f.p, "g");
}

// The flight's length: two minutes unless MIRAZHUL_SOAK_SECONDS says more.
double soakSeconds()
{
    const char* s = getenv("MIRAZHUL_SOAK_SECONDS");
    double v = s ? atof(s) : 0.0;
    return v > 0 ? v : 120.0;
}

// Prints the memory curve: one line per sample, with a bar to the scale of
// the highest.
void printCurve(const std::vector<Sample>& samples)
{
    long top = 1;
    for (const Sample& s : samples) top = std::max(top, s.rssKb);
    printf("resident memory (VmRSS) every %.0f s:\n", kSampleEvery);
    for (const Sample& s : samples) {
        int bar = (int)(50.0 * (double)s.rssKb / (double)top);
        printf("  %7.1f s  %8ld kB  %-16s %s\n", s.t, s.rssKb, s.phase.c_str(),
               std::string(bar, '#').c_str());
    }
    fflush(stdout);
}

// Room left above the largest memory of the first cycle. The program's own
// heap stops growing once its batches have met their largest need (the
// crater list adds 20 bytes a crater); the software renderer's working
// memory swings by some 30 MB from frame to frame with what is drawn.
const long kGrowthKb = 64 * 1024;
// No sample may pass this, whatever the phase: a runaway, not a batch.
const long kCeilingKb = 1024 * 1024;

}  // namespace

// The whole flight: every key's effect seen on the console, the program
// standing to the end, quitting cleanly with the file right, and memory
// that stops growing once the batches have reached their largest.
TEST(Soak, LongFlightStaysUpAndMemoryLevelsOff)
{
    double length = soakSeconds();
    Flight f;
    f.p = launchProgram({});
    ASSERT_TRUE(waitForWindow(f.p, 60)) << programErrors(f.p);
    ASSERT_TRUE(waitForStatus(f, 60));
    startWatch(f.mem, f.p.pid);   // from here to stopWatch, no ASSERT may leave
    double start = secondsNow();
    f.lastBomb = start;

    // The first cycle visits every setting's ends, the far render distance,
    // full screen and a short flight over fresh ground with the gauge: by its
    // end the batches and the renderer's buffers have met their largest
    // needs, and the cycles after it repeat the same work. Each cycle is a
    // round of sweeps and then a stretch of flying while the time lasts.
    const double kFirstFlight = 20.0, kLongestFlight = 90.0, kShortestFlight = 10.0;
    size_t firstCycleSamples = 0;
    int cycles = 0;
    bool ok = true;
    while (ok) {
        ok = sweepSettings(f) && sweepRenderDistance(f) && changeWindow(f);
        if (!ok) break;
        double left = length - (secondsNow() - start);
        double flight = cycles == 0 ? kFirstFlight : std::min(left, kLongestFlight);
        fly(f, std::max(flight, kShortestFlight));
        cycles++;
        if (cycles == 1) {
            std::lock_guard<std::mutex> g(f.mem.lock);
            firstCycleSamples = f.mem.samples.size();
        } else if (secondsNow() - start >= length) {
            break;
        }
    }
    f.bombing = false;
    double flown = secondsNow() - start;
    ok = ok && twoFrames(f);

    setPhase(f.mem, "quit");
    focusWindow(f.p);
    pressKey(f.p, "Escape");
    int status = waitForExit(f.p, 120);
    stopWatch(f.mem);

    printf("flew %.0f s in %d cycles, %d bombs, %ld status lines\n", flown, cycles,
           f.bombsDropped, f.statusLines);
    printCurve(f.mem.samples);

    EXPECT_TRUE(ok);
    EXPECT_EQ(status, 0) << programErrors(f.p);
    EXPECT_EQ(programErrors(f.p), "");
    EXPECT_EQ(readFile(f.p.home + "/.mirazhul.cfg"), configText(f.e));

    const std::vector<Sample>& s = f.mem.samples;
    ASSERT_GT(firstCycleSamples, 0u);
    ASSERT_GT(s.size(), firstCycleSamples);
    long firstPeak = 0, peak = 0;
    for (size_t i = 0; i < s.size(); i++) {
        if (i < firstCycleSamples) firstPeak = std::max(firstPeak, s[i].rssKb);
        peak = std::max(peak, s[i].rssKb);
    }
    printf("peak of the first cycle %ld kB, peak %ld kB, last %ld kB\n", firstPeak, peak,
           s.back().rssKb);
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer freed memory is held back in quarantine and
    // every block carries shadow and redzones: the figures measure the
    // sanitizer, not the program, and are only printed.
#else
    EXPECT_LE(s.back().rssKb, firstPeak + kGrowthKb);
    EXPECT_LE(peak, kCeilingKb);
#endif
}
