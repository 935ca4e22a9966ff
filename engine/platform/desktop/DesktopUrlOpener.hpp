#pragma once
#include <string>

namespace engine {

// Opens `url` in the desktop's browser through xdg-open, started directly with its argument
// (never through a shell). Only the addresses DesktopUrlFor gives open; refused ones are logged.
void OpenUrlOnDesktop(const std::string& url);

}  // namespace engine
