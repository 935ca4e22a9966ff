/*
 * Turns a URL into an address a desktop browser can take and starts xdg-open on it as a separate
 * process. A refused address or a failed start is logged and goes no further; the caller gets no
 * result either way. After a successful start a detached thread waits for the child, so the call
 * returns at once.
 */
#include "engine/app/DesktopUrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <string_view>
#include <thread>

#include "engine/core/Log.hpp"

// POSIX leaves this declaration to the program; it is passed on so the child inherits this
// process's environment.
extern char** environ;

namespace engine {

namespace {
constexpr std::string_view kMarketLink = "market://details?id=";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool IsPlainAddress(std::string_view url) {
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}
}  // namespace

std::string DesktopUrlFor(const std::string& url) {
    if (!IsPlainAddress(url)) {
        return {};
    }
    if (StartsWith(url, kMarketLink)) {
        std::string_view id = std::string_view(url).substr(kMarketLink.size());
        if (id.empty()) {
            return {};
        }
        for (char c : id) {
            if (!IsIdCharacter(c)) {
                return {};
            }
        }
        return std::string(kStorePage) + std::string(id);
    }
    // Both schemes are matched in lower case only, and something must follow them.
    if ((StartsWith(url, "https://") && url.size() > 8) ||
        (StartsWith(url, "http://") && url.size() > 7)) {
        return url;
    }
    return {};
}

void OpenUrlOnDesktop(const std::string& url) {
    std::string address = DesktopUrlFor(url);
    if (address.empty()) {
        Log::Error("Not opening \"" + url + "\": only http(s) addresses and store links open");
        return;
    }
    // argv takes pointers to writable characters, so both strings are locals that live until the
    // spawn call returns. The address is one argument and no shell parses it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp looks the program up in PATH and returns the error number itself, zero on
    // success.
    if (int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ)) {
        Log::Error("Cannot start xdg-open for \"" + address + "\" (error " +
                   std::to_string(failed) + ")");
        return;
    }
    // xdg-open may run as long as the browser does: reap it off the main thread.
    std::thread([child] {
        // The thread outlives this call, so it holds its own copy of the pid; the exit status is
        // dropped.
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace engine
