#pragma once
#include <string>

namespace engine {

// Hands `text` to the page's live region (web/page.js), which the screen reader reads out.
void AnnounceInPage(const std::string& text);

}  // namespace engine
