#include "app/players/window/WindowedPlayer.hpp"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

#include "app/host/GameHost.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#ifdef FLASKSORT_SCREENSHOTS
#include "engine/platform/egl/PreservedSwap.hpp"
#endif
#include "engine/platform/gl/GlColumnRenderer.hpp"
#include "engine/platform/glfw/GlfwWindow.hpp"
#include "engine/platform/openal/OpenAlAudioDevice.hpp"
#include "framework/CameraInstaller.hpp"

namespace {
using Clock = std::chrono::steady_clock;

// A stall (a dragged window, a debugger) must not fling the game a whole second ahead.
constexpr float kLongestFrame = 1.0f / 15.0f;
// Where the driver ignores vsync (virtual displays, some compositors) frames are paced by sleep,
// so a still game does not spin a core.
constexpr auto kShortestFrame = std::chrono::microseconds(1'000'000 / 60);
// While only the UI moves over a still board (a pulsing button, a count going up) and nobody has
// touched the game for a moment, 20 frames a second show it as smoothly (a pulse moves a button's
// edge a pixel or so a frame) and cost the device a third as much; any touch, and anything moving
// on the board, brings back the full rate at once.
constexpr auto kAmbientFrame = std::chrono::microseconds(1'000'000 / 20);
constexpr auto kAmbientAfter = std::chrono::seconds(1);
const glm::vec4 kClearColour{0.1f, 0.1f, 0.12f, 1.0f};
// After this many frames that changed nothing, the loop stops drawing and waits.
constexpr int kStillFramesBeforeSleep = 2;
// The longest a still game sleeps before it looks at its clock again.
constexpr double kLongestSleep = 0.25;

// Takes a new window shape into the world: the game's column of it is the world's screen, the
// pointer and the drawing follow it and the cameras are fitted to it again. True when the shape
// changed.
bool FollowWindowShape(engine::World& world, engine::GlfwWindow& window,
                       engine::GlColumnRenderer* renderer, glm::ivec2& shown) {
    glm::ivec2 size = window.framebufferSize();
    if (size.x <= 0 || size.y <= 0 || size == shown) {
        return false;
    }
    shown = size;
    engine::ScreenColumn column = engine::ScreenColumn::Fit(size);
    world.screen() = {column.size.x, column.size.y};
    window.SetGameArea(column);
    if (renderer) {
        renderer->SetWindow(size, column);
    }
    for (Zolvan::CameraInstaller* installer :
         world.FindObjectsOfType<Zolvan::CameraInstaller>(true)) {
        installer->Process();
    }
    return true;
}
}  // namespace

WindowedPlayer::WindowedPlayer(const CommandLine& options, std::function<const char*()> endRequest,
                               RendererFactory makeRenderer)
    : options_(options),
      endRequest_(std::move(endRequest)),
      makeRenderer_(std::move(makeRenderer)) {}

int WindowedPlayer::Run() {
    std::string error;
    auto window = engine::GlfwWindow::Open({}, error);
    if (!window) {
        std::cerr << "flasksort: cannot open the window: " << error << "\n"
                  << "Run it headless instead: flasksort --headless --script -\n";
        return 1;
    }

    GameHost host(options_);
    host.SetEndRequest(endRequest_);
    engine::World& world = host.world();
    glm::ivec2 shown{0};
    FollowWindowShape(world, *window, nullptr, shown);
    world.SetAudioDevice(engine::OpenAlAudioDevice::OpenOrSilent());
    if (!host.Start(error)) {
        std::cerr << "flasksort: " << error << "\n";
        return 1;
    }
    // A shared result goes on the clipboard, to be pasted wherever the player likes.
    world.application().SetShareHandler(
        [shown = window.get()](const std::string& text) { shown->SetClipboard(text); });
    std::unique_ptr<engine::GlColumnRenderer> renderer;
    if (std::unique_ptr<engine::Renderer> drawn = makeRenderer_ ? makeRenderer_(host) : nullptr) {
        renderer = std::make_unique<engine::GlColumnRenderer>(std::move(drawn), kClearColour);
        renderer->SetWindow(shown, engine::ScreenColumn::Fit(shown));
#ifdef FLASKSORT_SCREENSHOTS
        // A window that keeps its pixels between frames lets a pulsing button redraw only itself.
        const bool keeps = engine::PreserveBackBufferAcrossSwaps();
        renderer->SetTargetKeepsPixels(keeps);
        engine::Log::Info(keeps ? "The window keeps its pixels between frames: a still board "
                                  "redraws only what changes"
                                : "The window does not keep its pixels between frames");
#endif
    }

    Clock::time_point last = Clock::now();
    Clock::time_point lastTouched = last;
    uint64_t inputSeen = window->inputEvents();
    // Frames in a row that changed nothing on screen. A still game is not drawn again: it sleeps
    // until an event or its next timed step, and its clock takes bigger steps meanwhile.
    int stillFrames = 0;
    // A signal ends the game as closing the window does: the loop ends and the game is saved.
    const std::function<bool()> ending = [&host] { return host.Ending(); };
    while (!host.Ending()) {
        // Work of the renderer's own (a font baked a part a frame) keeps the loop awake.
        bool still = stillFrames >= kStillFramesBeforeSleep &&
                     !(renderer && renderer->HasPendingWork(world));
        if (still) {
            window->WaitEvents(world,
                               std::min(world.scheduler().SecondsUntilNextWake(), kLongestSleep));
        } else {
            window->PollEvents(world, ending);
        }
        if (host.Ending()) {
            break;
        }
        bool resized = FollowWindowShape(world, *window, renderer.get(), shown);

        Clock::time_point start = Clock::now();
        if (window->inputEvents() != inputSeen) {
            inputSeen = window->inputEvents();
            lastTouched = start;
        }
        float elapsed = std::chrono::duration<float>(start - last).count();
        last = start;
        float longest = still ? static_cast<float>(kLongestSleep) : kLongestFrame;
        host.Frame(options_.fixedDtGiven ? options_.fixedDt : std::clamp(elapsed, 0.0f, longest));

        stillFrames = world.frameChanged() || resized ? 0 : stillFrames + 1;
        if (stillFrames > kStillFramesBeforeSleep &&
            !(renderer && renderer->HasPendingWork(world))) {
            continue;
        }
        if (renderer) {
            renderer->Render(world);
        } else {
            window->Clear(kClearColour);
        }
        // A frame that changed nothing visible drew nothing: the window shows what it showed.
        if (!renderer || renderer->lastFrame().drawCalls > 0 || resized) {
            window->SwapBuffers();
        }
        const bool ambient =
            renderer && !renderer->lastFrame().worldRedrawn && start - lastTouched > kAmbientAfter;
        std::this_thread::sleep_until(start + (ambient ? kAmbientFrame : kShortestFrame));
    }
    renderer.reset();
    host.Shutdown();
    return world.application().exitCode();
}
