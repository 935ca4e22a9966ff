#pragma once
#include <functional>
#include <memory>

#include "app/host/CommandLine.hpp"
#include "engine/render/Renderer.hpp"

class GameHost;

// The game in a desktop window: real frame times (or --fixed-dt), the mouse as the finger,
// Escape as the back button, sound through OpenAL.
class WindowedPlayer {
public:
    // Called once the window's context is current and the game has started; the renderer it
    // makes draws every frame. Without one the window is only cleared.
    using RendererFactory = std::function<std::unique_ptr<engine::Renderer>(GameHost&)>;

    // `endRequest` names what asks the game to end from outside (a signal), or gives null.
    WindowedPlayer(const CommandLine& options, std::function<const char*()> endRequest,
                   RendererFactory makeRenderer = {});

    // Opens the window and plays until it closes or the game quits; the process exit status.
    int Run();

private:
    CommandLine options_;
    std::function<const char*()> endRequest_;
    RendererFactory makeRenderer_;
};
