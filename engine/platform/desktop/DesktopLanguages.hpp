#pragma once
#include <string>
#include <vector>

namespace engine {

// The desktop's language, from LC_ALL, then LC_MESSAGES, then LANG, as the system writes it
// ("pt_BR.UTF-8"); empty when none is set. LANGUAGE's list ("de:en") comes first where set.
std::vector<std::string> DesktopLanguages();

}  // namespace engine
