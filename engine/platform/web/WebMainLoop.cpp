#include "engine/platform/web/WebMainLoop.hpp"

#include <emscripten.h>

#include <utility>

namespace {
struct Loop {
    std::function<bool(double)> frame;
    double last = 0.0;
    bool first = true;
};
Loop loop;

// clang-format off
EM_JS(void, flasksort_first_frame, (), {
    if (typeof Module["onFirstFrame"] === "function") {
        Module["onFirstFrame"]();
    }
});
// clang-format on

void Tick() {
    double now = emscripten_get_now() / 1000.0;
    double seconds = loop.first ? 0.0 : now - loop.last;
    loop.last = now;
    bool more = loop.frame(seconds);
    if (loop.first) {
        loop.first = false;
        flasksort_first_frame();
    }
    if (!more) {
        emscripten_cancel_main_loop();
        loop.frame = nullptr;
    }
}
}  // namespace

namespace engine {

void RunMainLoop(std::function<bool(double seconds)> frame) {
    loop.frame = std::move(frame);
    loop.first = true;
    // 0 frames a second: requestAnimationFrame's pace. No simulated endless loop: the caller
    // returns, and what the frame uses must outlive it.
    emscripten_set_main_loop(Tick, 0, 0);
}

}  // namespace engine
