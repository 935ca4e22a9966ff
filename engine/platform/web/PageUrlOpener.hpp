#pragma once
#include <string>

namespace engine {

// Opens `url` in a new browser tab, with the same addresses the desktop opens (a store link
// becomes the store's web page, which a phone hands on to its store app). Refused addresses and
// tabs the browser blocks are logged and not opened.
void OpenUrlInPage(const std::string& url);

}  // namespace engine
