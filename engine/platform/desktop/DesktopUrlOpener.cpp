/*
 * Turns a URL into an address that may be opened, hands it to xdg-open as a child process and
 * returns without waiting for it.
 */
#include "engine/platform/desktop/DesktopUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/app/DesktopUrlFor.hpp"
#include "engine/core/Log.hpp"

// Passed on so that the child inherits this process's environment.
extern char** environ;

namespace engine {

void OpenUrlOnDesktop(const std::string& url) {
    std::string address = DesktopUrlFor(url);
    if (address.empty()) {
        Log::Error("Not opening \"" + url + "\": only http(s) addresses and store links open");
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so zero means the child started.
    if (int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ)) {
        Log::Error("Cannot start xdg-open for \"" + address + "\" (error " +
                   std::to_string(failed) + ")");
        return;
    }
    // xdg-open may run as long as the browser does: reap it off the main thread.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace engine
