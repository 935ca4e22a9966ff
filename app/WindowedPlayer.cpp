#include "app/WindowedPlayer.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "app/GameHost.hpp"
#include "engine/app/Application.hpp"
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
const glm::vec4 kClearColour{0.1f, 0.1f, 0.12f, 1.0f};

// Takes a new window shape into the world and fits the cameras to it again.
void FollowWindowShape(engine::World& world, glm::ivec2 size) {
    engine::Screen& screen = world.screen();
    if (size.x <= 0 || size.y <= 0 || (size.x == screen.width && size.y == screen.height)) {
        return;
    }
    screen = {size.x, size.y};
    for (Zolvan::CameraInstaller* installer :
         world.FindObjectsOfType<Zolvan::CameraInstaller>(true)) {
        installer->Process();
    }
}
}  // namespace

WindowedPlayer::WindowedPlayer(const CommandLine& options, RendererFactory makeRenderer)
    : options_(options), makeRenderer_(std::move(makeRenderer)) {}

int WindowedPlayer::Run() {
    std::string error;
    auto window = engine::GlfwWindow::Open({}, error);
    if (!window) {
        std::cerr << "flasksort: cannot open the window: " << error << "\n"
                  << "Run it headless instead: flasksort --headless --script -\n";
        return 1;
    }

    GameHost host(options_);
    engine::World& world = host.world();
    glm::ivec2 size = window->framebufferSize();
    world.screen() = {std::max(size.x, 1), std::max(size.y, 1)};
    world.SetAudioDevice(engine::OpenAlAudioDevice::OpenOrSilent());
    // A desktop window closes on Escape unless the game wants the back button for itself.
    world.application().SetBackButtonLeavesApp(true);
    if (!host.Start(error)) {
        std::cerr << "flasksort: " << error << "\n";
        return 1;
    }
    std::unique_ptr<engine::Renderer> renderer = makeRenderer_ ? makeRenderer_(host) : nullptr;

    Clock::time_point last = Clock::now();
    while (!world.application().quitRequested()) {
        window->PollEvents(world);
        if (world.application().quitRequested()) {
            break;
        }
        FollowWindowShape(world, window->framebufferSize());

        Clock::time_point start = Clock::now();
        float elapsed = std::chrono::duration<float>(start - last).count();
        last = start;
        host.Frame(options_.fixedDtGiven ? options_.fixedDt
                                         : std::clamp(elapsed, 0.0f, kLongestFrame));

        if (renderer) {
            renderer->Render(world);
        } else {
            window->Clear(kClearColour);
        }
        window->SwapBuffers();
        std::this_thread::sleep_until(start + kShortestFrame);
    }
    renderer.reset();
    host.Shutdown();
    return world.application().exitCode();
}
