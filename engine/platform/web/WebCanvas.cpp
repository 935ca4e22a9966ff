#include "engine/platform/web/WebCanvas.hpp"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace {
constexpr const char* kCanvas = "#canvas";
// The kinds of event the page sends, in the listeners' numbering.
enum EventKind {
    kDown = 0,
    kMove = 1,
    kUp = 2,
    kLost = 3,
    kBack = 4,
    kContextLost = 5,
    kContextRestored = 6
};
engine::WebCanvas* openCanvas = nullptr;
// The named keys the page sends, by their place here, as -1 - place; other keys come as their
// character's code.
constexpr const char* kNamedKeys[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown",
                                      "Enter",     "Tab",        "Escape"};
}  // namespace

// The page's listeners call this.
extern "C" {
EMSCRIPTEN_KEEPALIVE void flasksort_canvas_event(int kind, float x, float y) {
    if (!openCanvas) {
        return;
    }
    glm::vec2 point(x, y);
    switch (kind) {
        case kDown:
            openCanvas->PointerDown(point);
            break;
        case kMove:
            openCanvas->PointerMove(point);
            break;
        case kUp:
            openCanvas->PointerUp(point);
            break;
        case kLost:
            openCanvas->LoseFocus();
            break;
        case kBack:
            openCanvas->PressBack();
            break;
        case kContextLost:
            openCanvas->LoseContext();
            break;
        case kContextRestored:
            openCanvas->RestoreContext();
            break;
        default:
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void flasksort_canvas_key(int code, int shift) {
    if (!openCanvas) {
        return;
    }
    engine::KeyEvent key;
    key.shift = shift != 0;
    constexpr int kNamed = static_cast<int>(std::size(kNamedKeys));
    if (code < 0 && code >= -kNamed) {
        key.key = kNamedKeys[-1 - code];
    } else if (code == ' ' || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) {
        key.key = std::string(1, static_cast<char>(code));
    } else {
        return;
    }
    openCanvas->PressKey(std::move(key));
}
}

// Pointer events serve mouse and touch alike; only the primary pointer counts, in canvas pixels. A
// captured pointer keeps reporting when it leaves the canvas, so a drag off the edge still ends;
// a cancelled touch (the system took it) or a lost window ends the press where it is. Escape is
// the back button, and so is the history's back (Android's back button, the browser's): the page
// keeps one entry of its own above the one it was loaded at, so that back pops that entry
// instead of leaving the page; the pop is a back press, and the entry is put back for the next
// one. A reload finds its entry already there. A lost WebGL context is kept restorable (the
// browser would otherwise give up on it) and both its loss and its return reach the canvas.
// clang-format off
EM_JS(void, flasksort_canvas_listen, (), {
    var canvas = document.querySelector("#canvas");
    var down = 0;
    var move = 1;
    var up = 2;
    var lost = 3;
    var back = 4;
    var contextLost = 5;
    var contextRestored = 6;
    function send(kind, event) {
        var rect = canvas.getBoundingClientRect();
        var x = (event.clientX - rect.left) * canvas.width / Math.max(rect.width, 1);
        var y = (event.clientY - rect.top) * canvas.height / Math.max(rect.height, 1);
        _flasksort_canvas_event(kind, x, y);
    }
    canvas.addEventListener("pointerdown", function(event) {
        if (!event.isPrimary || event.button !== 0) {
            return;
        }
        event.preventDefault();
        canvas.setPointerCapture(event.pointerId);
        send(down, event);
    });
    canvas.addEventListener("pointermove", function(event) {
        if (event.isPrimary) {
            send(move, event);
        }
    });
    canvas.addEventListener("pointerup", function(event) {
        if (event.isPrimary) {
            send(up, event);
        }
    });
    canvas.addEventListener("pointercancel", function(event) {
        if (event.isPrimary) {
            _flasksort_canvas_event(lost, 0, 0);
        }
    });
    canvas.addEventListener("contextmenu", function(event) { event.preventDefault(); });
    window.addEventListener("blur", function() { _flasksort_canvas_event(lost, 0, 0); });
    // Keys by the name the browser gives them; letters and digits by the key's place (its
    // code), so Shift+1 is 1 with Shift on any layout. A key meant for one of the page's own
    // controls (a button, a field) stays theirs, all but Escape; Ctrl, Alt and Meta make the
    // browser's shortcuts, never the game's.
    var named = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Enter", "Tab", "Escape"];
    function keyCode(event) {
        var index = named.indexOf(event.key);
        if (index >= 0) {
            return -1 - index;
        }
        var place = event.code || "";
        var last = place.charAt(place.length - 1);
        if (place.length === 4 && place.indexOf("Key") === 0) {
            return last.toLowerCase().charCodeAt(0);
        }
        var digit = last >= "0" && last <= "9";
        if (digit && ((place.length === 6 && place.indexOf("Digit") === 0) ||
                      (place.length === 7 && place.indexOf("Numpad") === 0))) {
            return last.charCodeAt(0);
        }
        return event.key === " " ? 32 : 0;
    }
    function ownKey(event) {
        var target = event.target;
        return target && target !== document.body && target !== canvas &&
               target !== document.documentElement && target.matches &&
               target.matches("button, input, select, textarea, a[href], [contenteditable]");
    }
    window.addEventListener("keydown", function(event) {
        var code = keyCode(event);
        // Escape is the back button wherever the page's focus is.
        if (event.ctrlKey || event.altKey || event.metaKey || (ownKey(event) && code !== -7)) {
            return;
        }
        if (code === 0 || (event.repeat && (code === 32 || code === -5 || code === -7))) {
            return;
        }
        // Tab, Space and the arrows would move the page's focus or scroll it.
        if (code === -6 || code === 32 || (code <= -1 && code >= -4)) {
            event.preventDefault();
        }
        _flasksort_canvas_key(code, event.shiftKey ? 1 : 0);
    });
    // The standard gamepad's buttons as keys (docs/CONTROLS.md). Browsers report a pad only once
    // a button of it is pressed; it is looked at every animation frame while one is connected.
    var padKeys = [[12, -3, 0], [13, -4, 0], [14, -1, 0], [15, -2, 0], [0, -5, 0], [1, -7, 0],
                   [4, -6, 1], [5, -6, 0]];
    var padHeld = {};
    var padLooking = false;
    function lookAtPads() {
        var pads = navigator.getGamepads ? navigator.getGamepads() : [];
        var any = false;
        for (var i = 0; i < pads.length; i++) {
            var pad = pads[i];
            if (!pad || !pad.connected) {
                continue;
            }
            any = true;
            var held = padHeld[pad.index] || {};
            padKeys.forEach(function(entry) {
                var button = pad.buttons[entry[0]];
                var down = !!button && button.pressed;
                if (down && !held[entry[0]]) {
                    _flasksort_canvas_key(entry[1], entry[2]);
                }
                held[entry[0]] = down;
            });
            padHeld[pad.index] = held;
        }
        padLooking = any;
        if (any) {
            requestAnimationFrame(lookAtPads);
        }
    }
    window.addEventListener("gamepadconnected", function() {
        if (!padLooking) {
            padLooking = true;
            requestAnimationFrame(lookAtPads);
        }
    });
    var inGame = { flasksort: "game" };
    if (!history.state || history.state.flasksort !== "game") {
        history.pushState(inGame, "");
    }
    window.addEventListener("popstate", function(event) {
        if (event.state && event.state.flasksort === "game") {
            return;
        }
        _flasksort_canvas_event(back, 0, 0);
        history.pushState(inGame, "");
    });
    canvas.addEventListener("webglcontextlost", function(event) {
        event.preventDefault();
        _flasksort_canvas_event(contextLost, 0, 0);
    });
    canvas.addEventListener("webglcontextrestored", function() {
        _flasksort_canvas_event(contextRestored, 0, 0);
    });
});
// clang-format on

// The page's safe-area insets (env(safe-area-inset-*), measured by #safe-area in index.html) as
// they fall on the canvas, in canvas pixels: top, right, bottom, left. A canvas that stops short
// of a screen edge (a portrait column on a wide screen) is inset only by what reaches it.
// clang-format off
EM_JS(void, flasksort_canvas_safe_area, (float* out), {
    var canvas = document.querySelector("#canvas");
    var probe = document.getElementById("safe-area");
    var insets = [0, 0, 0, 0];
    if (probe) {
        var style = getComputedStyle(probe);
        var screen = probe.getBoundingClientRect();
        var rect = canvas.getBoundingClientRect();
        var x = canvas.width / Math.max(rect.width, 1);
        var y = canvas.height / Math.max(rect.height, 1);
        insets = [
            Math.max(0, screen.top + parseFloat(style.paddingTop) - rect.top) * y,
            Math.max(0, rect.right - (screen.right - parseFloat(style.paddingRight))) * x,
            Math.max(0, rect.bottom - (screen.bottom - parseFloat(style.paddingBottom))) * y,
            Math.max(0, screen.left + parseFloat(style.paddingLeft) - rect.left) * x
        ];
    }
    HEAPF32.set(insets.map(function(v) { return v || 0; }), out >> 2);
});
// clang-format on

namespace engine {

std::unique_ptr<WebCanvas> WebCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer smooths its edges in its shaders: multisampling would only add work.
    attributes.antialias = EM_FALSE;
    // A frame in which only a pulsing button moves then redraws that button's rectangle instead
    // of the whole screen.
    attributes.preserveDrawingBuffer = kKeepsPixels ? EM_TRUE : EM_FALSE;
    // The renderer needs nothing beyond WebGL2 itself: enabling every extension the browser
    // offers, as emscripten would, costs the start some 20 ms of the page's thread.
    attributes.enableExtensionsByDefault = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser has no WebGL2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    // Where the browser has it, the start can ask whether the shader compiler is done without
    // waiting for it (GlStartedPrograms::Ready).
    emscripten_webgl_enable_extension(context, "KHR_parallel_shader_compile");
    canvas->context_ = static_cast<int>(context);
    canvas->FitToPage();
    Log::Info("Canvas context: WebGL2 (" +
              std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ")");
    openCanvas = canvas.get();
    flasksort_canvas_listen();
    return canvas;
}

WebCanvas::~WebCanvas() {
    openCanvas = nullptr;
    emscripten_webgl_destroy_context(context_);
}

glm::ivec2 WebCanvas::FitToPage() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    glm::ivec2 size(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                    std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
    if (size != size_) {
        emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
        size_ = size;
    }
    float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    flasksort_canvas_safe_area(insets);
    safeArea_ = {insets[0], insets[1], insets[2], insets[3]};
    return size_;
}

void WebCanvas::Clear(glm::vec4 colour) {
    glViewport(0, 0, size_.x, size_.y);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WebCanvas::DeliverInput(World& world) {
    input_.Deliver(world);
    if (backPressed_) {
        world.input().QueueBack();
        backPressed_ = false;
    }
}

void WebCanvas::RestoreContext() {
    contextLost_ = false;
    ++contextRestores_;
    emscripten_webgl_make_context_current(context_);
    Log::Info("Canvas context: restored");
}

void WebCanvas::PointerUp(glm::vec2 point) {
    ++inputEvents_;
    input_.ReleasePointer(point);
    if (firstRelease_) {
        auto callback = std::move(firstRelease_);
        firstRelease_ = nullptr;
        callback();
    }
}

}  // namespace engine
