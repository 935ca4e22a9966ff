#pragma once
#include <string>

namespace engine {

// Tells the page (web/page.js) the language the game speaks, a BCP 47 tag: it sets its
// <html lang> and shows its own texts in it.
void TellPageLanguage(const std::string& tag);

}  // namespace engine
