// system/browser_web.cpp -- the page's side of the web build, through
// emscripten: the browser's frame loop, IndexedDB under HOME (mounted and
// read by web/pre.js before main starts), downloads and the layout map.
#include "system/browser.h"

#include <cstdlib>           // Required for: free()
#include <emscripten.h>      // Required for: EM_JS, emscripten_set_main_loop_arg()
#include <emscripten/html5.h> // Required for: emscripten_get_canvas_element_size()
#include <sys/stat.h>        // Required for: umask()

bool inBrowser() { return true; }

void browserStart() { umask(022); }

void browserRunFrames(void (*step)(void*), void* arg)
{
    // 0 frames a second: the browser's own pace (requestAnimationFrame); the
    // loop simulated as endless, so main goes no further.
    emscripten_set_main_loop_arg(step, arg, 0, 1);
}

void browserStopFrames() { emscripten_cancel_main_loop(); }

EM_JS(int, fixedStepJs, (), {
    return Module.mirazhulHold > 0 ? 1 : 0;
});

bool browserFixedStep() { return fixedStepJs() != 0; }

EM_JS(void, keepFilesJs, (), {
    if (Module.mirazhulKeepFiles) Module.mirazhulKeepFiles();
});

void browserKeepFiles() { keepFilesJs(); }

EM_JS(void, downloadFrameJs, (int width, int height, const char* name), {
    var gl = Module.ctx;
    if (!gl) return;
    var rowBytes = width * 4;
    var pixels = new Uint8Array(rowBytes * height);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    var image = context.createImageData(width, height);
    for (var y = 0; y < height; y++) {   // the GL's rows are bottom first
        var row = pixels.subarray((height - 1 - y) * rowBytes, (height - y) * rowBytes);
        image.data.set(row, y * rowBytes);
    }
    for (var i = 3; i < image.data.length; i += 4) image.data[i] = 255;
    context.putImageData(image, 0, 0);
    var fileName = UTF8ToString(name);
    canvas.toBlob(function(blob) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = fileName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    }, 'image/png');
});

void browserDownloadFrame(int width, int height, const char* name) { downloadFrameJs(width, height, name); }

void browserCanvasSize(int* width, int* height)
{
    if (emscripten_get_canvas_element_size("#canvas", width, height) != EMSCRIPTEN_RESULT_SUCCESS)
        *width = *height = 0;
}

EM_JS(int, toggleFullscreenJs, (), {
    if (document.fullscreenElement) {
        document.exitFullscreen();
        return 0;
    }
    var canvas = Module.canvas;
    if (!canvas.requestFullscreen) return 0;
    canvas.requestFullscreen().catch(function() {});
    return 1;
});

bool browserToggleFullscreen() { return toggleFullscreenJs() != 0; }

EM_JS(void, leaveFullscreenJs, (), {
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
    if (document.pointerLockElement) document.exitPointerLock();
});

void browserLeaveFullscreen() { leaveFullscreenJs(); }

EM_JS(char*, layoutKeyNameJs, (const char* code), {
    var map = Module.mirazhulLayout;
    var name = map ? map.get(UTF8ToString(code)) : undefined;
    if (!name) return 0;
    return stringToNewUTF8(name);
});

std::string browserLayoutKeyName(const char* code)
{
    char* name = layoutKeyNameJs(code);
    if (!name) return "";
    std::string kept = name;
    free(name);
    return kept;
}
