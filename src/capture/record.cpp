// capture/record.cpp -- every frame to DIR/frame-NNNNNN.png, compressed on
// worker threads behind a bounded queue.
//
// The main thread takes a free slot (waiting only when all kRecordQueueFrames
// are taken), reads the frame into it and queues it. A worker encodes the
// oldest queued frame to a temporary file, then waits for its frame's turn
// and gives it its final name, so the frames appear strictly in order: once
// one cannot be written, every later frame is dropped and the recording is
// the unbroken run of frames before it. Where no thread can be made, the
// main thread encodes each frame itself as it queues it.
#include "capture/capture.h"

#include <algorithm>          // Required for: std::max(), std::min()
#include <condition_variable> // Required for: the queue's signals
#include <cstdio>             // Required for: snprintf(), stderr
#include <cstring>            // Required for: strerror()
#include <deque>              // Required for: the queued slots
#include <mutex>              // Required for: the queue's lock
#include <new>                // Required for: std::bad_alloc
#include <string>             // Required for: std::string
#include <system_error>       // Required for: std::system_error (no thread to be had)
#include <thread>             // Required for: the workers
#include <vector>             // Required for: the slots' pixels
#include "capture/parts.h"
#include "capture/png.h"
#include "capture/pngfile.h"
#include "overlay/oneline.h"  // Required for: escapeControls()
#include "overlay/status.h"   // Required for: printAboveStatus()
#include "state/clock.h"      // Required for: clockRunFree()
#include "system/files.h"     // Required for: fileFacts(), makeDirectory(), directoryWritable(), listDirectory(), removeFile(), removeEmptyDirectory()

// One frame on its way to the disk.
struct RecordSlot {
    std::vector<unsigned char> pixels;   // packed RGB, bottom row first
    int  width = 0, height = 0;
    long number = 0;                     // 1 for frame-000001.png
};

// What the workers share, made once and never destroyed: a process that
// ends without recordFinish() (an exit for lack of memory) must not tear the
// lock and its signal down under workers still waiting on them.
struct RecordShared {
    RecordSlot slots[kRecordQueueFrames];
    std::vector<int>  free;                   // slots not in use
    std::deque<int>   queued;                 // slots filled, oldest first
    std::vector<std::thread> workers;
    std::mutex              lock;             // guards this and the counters below
    std::condition_variable changed;          // a frame queued, linked or freed
    std::string             why;              // why recFailedAt was not written
};
static RecordShared& rs = *new RecordShared;
static int   recFilling = -1;                 // main thread: the slot it fills
static bool  recStopping = false;             // the workers end once the queue is empty
static long  recNextLink = 1;                 // the frame whose turn it is to be linked
static long  recFailedAt = 0;                 // first frame not written, 0 for none
static int   recHeld = 0, recPeak = 0;        // slots taken now and at most
static bool  recOn = false;                   // main thread: frames are being recorded
static bool  recBegun = false;                // main thread: a recording started and is not yet told of
static long  recNext = 1;                     // main thread: the next frame's number
static bool  recMadeDir = false;              // recordBegin made g_recordDir

// Workers: as many cores as compression needs to keep up, leaving the rest
// to the frame loop and the GL.
static unsigned workerCount()
{
    unsigned cores = std::thread::hardware_concurrency();
    return std::max(1u, std::min(4u, cores / 2));
}

static std::string frameName(long number)
{
    char name[32];
    snprintf(name, sizeof name, "frame-%06ld.png", number);
    return name;
}

// "frame-" and six digits or more, ".png": a frame's name.
static bool isFrameName(const std::string& name)
{
    if (name.size() < 16 || name.compare(0, 6, "frame-") != 0 ||
        name.compare(name.size() - 4, 4, ".png") != 0)
        return false;
    for (size_t i = 6; i < name.size() - 4; i++)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// Encodes the oldest queued frame and gives it its name in its turn; called
// with the lock held, which it lets go of while encoding.
static void encodeOldest(std::unique_lock<std::mutex>& lock)
{
    int s = rs.queued.front();
    rs.queued.pop_front();
    RecordSlot& slot = rs.slots[s];
    bool dropped = recFailedAt != 0;
    lock.unlock();

    std::string name = frameName(slot.number), tmp, path, why;
    bool ok = !dropped && pngWriteTemporary(g_recordDir, name.c_str(), slot.pixels.data(), slot.width,
                                            slot.height, kPngFastLevel, &tmp, &why);

    lock.lock();
    rs.changed.wait(lock, [&] { return recNextLink == slot.number; });
    if (ok && recFailedAt != 0) {       // an earlier frame failed meanwhile
        removeFile(tmp);
        ok = false;
    } else if (ok) {
        ok = pngPublish(tmp, g_recordDir, name.c_str(), 0, &path, &why);
    }
    if (!ok && recFailedAt == 0) {
        recFailedAt = slot.number;
        rs.why = why;
    }
    recNextLink++;
    rs.free.push_back(s);
    recHeld--;
    rs.changed.notify_all();
}

// One worker: encodes queued frames and gives them their names in order.
static void encodeFrames()
{
    std::unique_lock<std::mutex> lock(rs.lock);
    for (;;) {
        rs.changed.wait(lock, [] { return !rs.queued.empty() || recStopping; });
        if (rs.queued.empty()) return;
        encodeOldest(lock);
    }
}

// Starts up to n workers, as many as the system gives threads for.
static void startWorkers(unsigned n)
{
    for (unsigned i = 0; i < n; i++) {
        try {
            rs.workers.emplace_back(encodeFrames);
        } catch (const std::system_error&) {   // no more threads: fewer workers
            return;
        }
    }
}

// The reason DIR cannot take a recording, or an empty text when it can.
// Makes DIR when it is missing, and clears the stale temporaries of killed
// recordings from it either way: the frames such a recording left refuse
// the directory, but its temporaries would otherwise stay for good.
static std::string unfitForFrames(const char* dir)
{
    bool missing = fileFacts(dir).kind == FILE_MISSING;
    if (int err = makeDirectory(dir)) return strerror(err);
    recMadeDir = missing;
    if (int err = directoryWritable(dir)) return strerror(err);
    removeStalePictureTemps(dir, isFrameName);
    std::vector<std::string> names;
    if (int err = listDirectory(dir, &names)) return strerror(err);
    bool holdsFrames = false;
    for (const std::string& n : names) {
        if (n.size() >= 10 && n.compare(0, 6, "frame-") == 0 && n.compare(n.size() - 4, 4, ".png") == 0)
            holdsFrames = true;
    }
    if (holdsFrames) return "it already holds frames (frame-*.png): choose another directory";
    return "";
}

// A directory made for a recording that took no frame is removed again (if
// nothing else was put in it meanwhile): a start that fails leaves nothing.
static void removeUnusedDirectory()
{
    if (recMadeDir && recNext == 1) removeEmptyDirectory(g_recordDir);
    recMadeDir = false;
}

bool recordBegin()
{
    recNext = 1;
    std::string why = unfitForFrames(g_recordDir);
    if (!why.empty()) {
        fprintf(stderr, "cannot record to %s: %s\n", escapeControls(g_recordDir).c_str(), why.c_str());
        removeUnusedDirectory();
        return false;
    }
    // A fresh start, also after an earlier recording in the same process.
    rs.free.clear();
    rs.queued.clear();
    for (int s = kRecordQueueFrames - 1; s >= 0; s--) rs.free.push_back(s);
    recStopping = false;
    recNextLink = recNext = 1;
    recFailedAt = 0;
    recHeld = recPeak = 0;
    startWorkers(workerCount());
    recOn = true;
    recBegun = true;
    return true;
}

// Stops recording on the main thread: the line, and real time again.
static void stopRecording(const std::string& line)
{
    recOn = false;
    clockRunFree();
    printAboveStatus(stderr, line.c_str());
}

// Tells of a frame that could not be written, once.
static void reportFailure()
{
    long failedAt;
    std::string why;
    {
        std::lock_guard<std::mutex> lock(rs.lock);
        failedAt = recFailedAt;
        why = rs.why;
    }
    if (failedAt == 0) return;
    stopRecording("recording stopped: " + escapeControls(joinPath(g_recordDir, frameName(failedAt).c_str())) +
                  " could not be written: " + escapeControls(why));
}

bool recording()
{
    if (recOn) reportFailure();
    return recOn;
}

unsigned char* recordSlot(int width, int height)
{
    int s;
    {
        std::unique_lock<std::mutex> lock(rs.lock);
        rs.changed.wait(lock, [] { return !rs.free.empty(); });
        s = rs.free.back();
        rs.free.pop_back();
        recHeld++;
        recPeak = std::max(recPeak, recHeld);
    }
    RecordSlot& slot = rs.slots[s];
    bool fits = true;
    try {
        slot.pixels.resize((size_t)width * height * 3);
    } catch (const std::bad_alloc&) {
        fits = false;
    }
    if (!fits) {
        {
            std::lock_guard<std::mutex> lock(rs.lock);
            rs.free.push_back(s);
            recHeld--;
        }
        stopRecording("recording stopped: no memory for a " + std::to_string(width) + "x" +
                      std::to_string(height) + " frame");
        return nullptr;
    }
    slot.width = width;
    slot.height = height;
    slot.number = recNext++;
    recFilling = s;
    return slot.pixels.data();
}

void recordQueueSlot()
{
    std::unique_lock<std::mutex> lock(rs.lock);
    rs.queued.push_back(recFilling);
    recFilling = -1;
    rs.changed.notify_all();
    if (rs.workers.empty()) encodeOldest(lock);
}

bool recordingComplete()
{
    // A recording of a set length that has stopped early is over too: the
    // run was for the recording.
    long frames = recordFrames();
    return frames > 0 && (recNext > frames || !recOn);
}

// The README's recipe for a video of the frames, the directory in it quoted
// for the shell.
static std::string videoRecipe(const std::string& dir)
{
    std::string quoted = "'";
    for (char c : dir) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    return "ffmpeg -framerate 60 -i " + quoted +
           "/frame-%06d.png -vf \"pad=ceil(iw/2)*2:ceil(ih/2)*2\" -c:v libx264 -pix_fmt yuv420p -crf 18 flight.mp4";
}

// How many frames the recording left and where, and how to make a video of
// them: the frames before the first that could not be written.
static void reportWritten()
{
    long written = (recFailedAt != 0 ? recFailedAt : recNextLink) - 1;
    std::string dir = escapeControls(g_recordDir);
    std::string line = "recorded " + std::to_string(written) + (written == 1 ? " frame in " : " frames in ") + dir;
    if (written > 0) line += "; a video of them: " + videoRecipe(dir);
    printAboveStatus(stdout, line.c_str());
}

void recordFinish()
{
    if (!recOn && rs.workers.empty() && !recBegun) {
        removeUnusedDirectory();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(rs.lock);
        recStopping = true;
        rs.changed.notify_all();
    }
    for (std::thread& t : rs.workers) t.join();
    rs.workers.clear();
    if (recOn) reportFailure();
    recOn = false;
    if (recBegun && recNext > 1) reportWritten();   // a frame was taken
    recBegun = false;
    removeUnusedDirectory();
}

int recordPeakFramesHeld()
{
    std::lock_guard<std::mutex> lock(rs.lock);
    return recPeak;
}
