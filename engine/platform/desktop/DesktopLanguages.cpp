#include "engine/platform/desktop/DesktopLanguages.hpp"

#include <cstdlib>
#include <string_view>

namespace engine {

std::vector<std::string> DesktopLanguages() {
    std::vector<std::string> wishes;
    // The first of these that is set decides the messages' language, as for any program.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const std::string_view locale(value);
            // The C locale says no language at all; GNU's LANGUAGE list is then not read.
            if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
                return wishes;
            }
            if (const char* list = std::getenv("LANGUAGE"); list && *list) {
                std::string_view rest(list);
                while (!rest.empty()) {
                    const size_t colon = rest.find(':');
                    if (colon != 0) {
                        wishes.emplace_back(rest.substr(0, colon));
                    }
                    rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
                }
            }
            wishes.emplace_back(locale);
            return wishes;
        }
    }
    return wishes;
}

}  // namespace engine
