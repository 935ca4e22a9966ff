#pragma once
#include <string>

namespace engine {

// Opens `url` in a new browser tab, with the same addresses the desktop opens (a store link
// becomes the store's web page, which a phone hands on to its store app). Refused addresses and
// tabs the browser blocks are logged and not opened.
void OpenUrlInPage(const std::string& url);

// Hands `text` to the browser's share sheet where it has the Web Share API (a phone), else puts
// it on the clipboard; a share the player cancels is left at that. The page keeps the last text
// as window.flasksortShared, for its tests.
void ShareFromPage(const std::string& text);

}  // namespace engine
