#pragma once
#include <string>
#include <vector>

namespace engine {

// The page's navigator.languages, most wished first ("de-AT", "de", "en").
std::vector<std::string> BrowserLanguages();

}  // namespace engine
