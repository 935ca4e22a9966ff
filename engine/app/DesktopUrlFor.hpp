#pragma once
#include <string>

namespace engine {

// What a desktop browser is given for `url`: an http(s) address as it is, and the app store's
// "market://details?id=ID" link (desktops have no handler for it) as the store's web page
// "https://play.google.com/store/apps/details?id=ID". Empty for anything else, and for
// addresses with spaces or control characters.
std::string DesktopUrlFor(const std::string& url);

}  // namespace engine
