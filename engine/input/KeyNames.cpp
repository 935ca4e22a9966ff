/*
 * Turns key names into key events and back, comparing names with exact case and handling Shift
 * apart from the key itself.
 */
#include "engine/input/KeyNames.hpp"

#include <string>

namespace engine {

namespace {
constexpr std::string_view kShift = "Shift+";
constexpr std::string_view kNamed[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown",
                                       "Enter",     "Tab",        "Escape"};
}  // namespace

std::optional<KeyEvent> ParseKeyName(std::string_view name) {
    KeyEvent event;
    // The name must be longer than the prefix, so a bare "Shift+" is left whole and then refused
    // by the length check.
    if (name.size() > kShift.size() && name.substr(0, kShift.size()) == kShift) {
        event.shift = true;
        name.remove_prefix(kShift.size());
    }
    if (name == "Space" || name == " ") {
        event.key = " ";
        return event;
    }
    for (std::string_view known : kNamed) {
        if (name == known) {
            event.key = std::string(known);
            return event;
        }
    }
    if (name.size() != 1) {
        return std::nullopt;
    }
    const char c = name[0];
    // "U", "Shift+U" and "Shift+u" all give the same event: key "u" with shift set.
    if (c >= 'A' && c <= 'Z') {
        event.shift = true;
        event.key = std::string(1, static_cast<char>(c - 'A' + 'a'));
        return event;
    }
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        event.key = std::string(1, c);
        return event;
    }
    return std::nullopt;
}

std::string KeyName(const KeyEvent& event) {
    return (event.shift ? std::string(kShift) : std::string()) +
           (event.key == " " ? std::string("Space") : event.key);
}

}  // namespace engine
