#pragma once
#include <optional>
#include <string_view>

#include "engine/input/Input.hpp"

namespace engine {

// A key as automation names it, in the browser's KeyboardEvent.key names: "ArrowLeft",
// "ArrowRight", "ArrowUp", "ArrowDown", "Enter", "Tab", "Escape", " " (or "Space", which a line
// of words can hold), a letter or a digit, optionally after "Shift+". An upper-case letter is
// its key with Shift, as a keyboard gives it. Nothing for a name the game does not know.
std::optional<KeyEvent> ParseKeyName(std::string_view name);

// The key's name as ParseKeyName reads it back ("Shift+Tab", "Space").
std::string KeyName(const KeyEvent& event);

}  // namespace engine
