#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/automation/Bot.hpp"
#include "app/automation/HeadlessSession.hpp"
#include "app/host/CommandLine.hpp"
#include "app/host/GameHost.hpp"
#include "app/tools/DailyTool.hpp"
#include "app/tools/LevelTools.hpp"
#ifdef FLASKSORT_SCREENSHOTS
#include "app/tools/skins/SkinTools.hpp"
#endif
#ifdef __EMSCRIPTEN__
#include "app/players/web/WebPlayer.hpp"
#endif
#ifndef __EMSCRIPTEN__
#include "engine/platform/desktop/ExitSignals.hpp"
#endif
#ifdef FLASKSORT_WINDOWED
#include "app/players/window/WindowedPlayer.hpp"
#include "engine/platform/gl/GlRenderer.hpp"
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In a browser the page owns the frame loop: the player takes it over and main returns.
    static_cast<void>(argc);
    static_cast<void>(argv);
    return WebPlayer::Start();
#else
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "flasksort: " << error << "\n\n" << kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kUsage;
        return 0;
    }
    if (options->version) {
        std::cout << "flasksort " << FLASKSORT_VERSION << "\n";
        return 0;
    }
    if (options->runDaily) {
        return RunDailyTool(options->date);
    }
    if (options->runLevelTools) {
        return RunLevelTools(options->levelTools);
    }
    if (options->runSkinTools) {
#ifdef FLASKSORT_SCREENSHOTS
        return RunSkinTools(options->skinTools);
#else
        std::cerr << "flasksort: this build cannot draw headless (EGL was missing), so it cannot "
                     "measure skins\n";
        return 2;
#endif
    }
    // Runs of the game end on Ctrl+C, SIGTERM and SIGHUP as on closing the window: saved. (The
    // tools above keep no record, so the signals kill them as usual.)
    engine::CatchExitSignals();
    auto signalled = []() -> const char* {
        int signal = engine::ExitSignal();
        return signal ? engine::ExitSignalName(signal) : nullptr;
    };
    if (options->runBot) {
        return RunBot(*options, signalled);
    }
    if (!options->headless) {
#ifdef FLASKSORT_WINDOWED
        return WindowedPlayer(*options, signalled,
                              [](GameHost& host) -> std::unique_ptr<engine::Renderer> {
                                  std::string why;
                                  auto renderer =
                                      engine::GlRenderer::Create(host.assets().directory(), why);
                                  if (!renderer) {
                                      std::cerr << "flasksort: cannot draw: " << why << "\n";
                                      return nullptr;
                                  }
                                  host.ConnectRenderer(*renderer);
                                  return renderer;
                              })
            .Run();
#else
        std::cerr << "flasksort: this build has no window (GLFW or OpenAL was missing); run "
                     "headless:\n  flasksort --headless --script -\n";
        return 2;
#endif
    }

    // The script is read as standard input, so a signal ends a read of either that waits.
    if (!options->script.empty() && options->script != "-" &&
        !std::freopen(options->script.c_str(), "r", stdin)) {
        std::cerr << "flasksort: cannot read the script " << options->script << "\n";
        return 1;
    }
    GameHost host(*options);
    host.SetEndRequest(signalled);
    if (!host.Start(error)) {
        std::cerr << "flasksort: " << error << "\n";
        return 1;
    }
    HeadlessSession session(host, std::cout);
    int status = session.Run(std::cin);
    // An end asked for while the session waited for a line is said here.
    host.Ending();
    host.Shutdown();
    return status;
#endif
}
