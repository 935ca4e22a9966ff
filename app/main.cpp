#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameHost.hpp"
#include "app/HeadlessSession.hpp"
#include "app/LevelTools.hpp"

int main(int argc, char** argv) {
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
    if (options->runLevelTools) {
        return RunLevelTools(options->levelTools);
    }
    if (!options->headless) {
        std::cerr << "flasksort: the windowed player is not built yet; run headless:\n"
                     "  flasksort --headless --script -\n";
        return 2;
    }

    GameHost host(*options);
    if (!host.Start(error)) {
        std::cerr << "flasksort: " << error << "\n";
        return 1;
    }
    HeadlessSession session(host, std::cout);
    int status = 0;
    if (options->script.empty() || options->script == "-") {
        status = session.Run(std::cin);
    } else {
        std::ifstream file(options->script);
        if (!file) {
            std::cerr << "flasksort: cannot read the script " << options->script << "\n";
            return 1;
        }
        status = session.Run(file);
    }
    host.Shutdown();
    return status;
}
