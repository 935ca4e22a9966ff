/*
 * Fetches the browser's language list from JavaScript as one comma-joined string and splits it
 * into tags, keeping their order. The length is asked for first, so that the C++ side can size the
 * buffer the second call fills.
 */
#include "engine/platform/web/BrowserLanguages.hpp"

#include <emscripten.h>

#include <string_view>

// The tags joined by commas (no tag holds one): first its length in bytes, then the text.
EM_JS(int, flasksort_browser_languages_length, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    return lengthBytesUTF8(list.join(","));
});

EM_JS(void, flasksort_browser_languages, (char* out, int size), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    stringToUTF8(list.join(","), out, size);
});

namespace engine {

std::vector<std::string> BrowserLanguages() {
    const int length = flasksort_browser_languages_length();
    // Zero means the browser named no language; a list longer than 4096 bytes is treated as none.
    if (length <= 0 || length > 4096) {
        return {};
    }
    // stringToUTF8 writes a terminating zero after the text.
    std::string joined(static_cast<size_t>(length) + 1, '\0');
    flasksort_browser_languages(joined.data(), length + 1);
    joined.resize(static_cast<size_t>(length));
    std::vector<std::string> tags;
    std::string_view rest(joined);
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // Empty tags are skipped, so "de,,en" gives "de" and "en". For the last tag `comma` is
        // npos and substr takes all that is left.
        if (comma != 0) {
            tags.emplace_back(rest.substr(0, comma));
        }
        rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
    }
    return tags;
}

}  // namespace engine
