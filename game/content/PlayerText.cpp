#include "game/content/PlayerText.hpp"

#include <cstddef>

namespace game {

std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t end = i + 1;
            size_t index = 0;
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' &&
                   end - i < 4) {
                index = index * 10 + static_cast<size_t>(pattern[end] - '0');
                ++end;
            }
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < args.size()) {
                out += *(args.begin() + index);
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string PlayerText(std::string_view id, std::string_view english,
                       std::initializer_list<std::string_view> args) {
    (void)id;  // the string tables look texts up by id; until then the English is the text
    return FillPlaces(english, args);
}

}  // namespace game
