/*
 * Makes the strings the player reads: picks a pattern, then fills its numbered places. The pattern
 * comes from the current language's table through LookUpText, or is the caller's English where
 * that finds nothing, and a gap in another language is logged. Counted texts choose among plural
 * forms first and put the grouped number ahead of the arguments. The language itself is kept in
 * StringTables, not here.
 */
#include "game/content/PlayerText.hpp"

#include <cstddef>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/content/StringTables.hpp"

namespace game {

namespace {

// A text the current language lacks is said once, not at every frame that asks for it.
void SayMissing(const std::string& language, std::string_view id) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> said;
    std::string key = language + " " + std::string(id);
    std::lock_guard lock(mutex);
    if (said.insert(key).second) {
        engine::Log::Warning("The \"" + language + "\" texts have no \"" + std::string(id) +
                             "\"; it shows in English");
    }
}

std::string Translated(std::string_view key, std::string_view id, std::string_view english) {
    std::string language;
    if (std::optional<std::string> text = LookUpText(key, &language)) {
        return *text;
    }
    // English has no lookup, so coming up empty there is no gap to report.
    if (language != "en") {
        SayMissing(language, id);
    }
    return std::string(english);
}

}  // namespace

namespace {

// Makes one pass over the pattern, so braces inside an argument are not filled again.
std::string FillFrom(std::string_view pattern, const std::string_view* args, size_t count) {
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
            // At most three digits are read, which keeps index small: "{1000}" is not closed in
            // time and stays as written.
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' &&
                   end - i < 4) {
                index = index * 10 + static_cast<size_t>(pattern[end] - '0');
                ++end;
            }
            // If the digits, the closing brace or the argument is missing, just the opening brace
            // is copied and the scan goes on behind it.
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < count) {
                out += args[index];
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return FillFrom(pattern, args.begin(), args.size());
}

std::string PlayerText(std::string_view id, std::string_view english,
                       std::initializer_list<std::string_view> args) {
    return FillPlaces(Translated(id, id, english), args);
}

std::string PlayerCount(std::string_view id, int64_t count, std::string_view englishOne,
                        std::string_view englishOther,
                        std::initializer_list<std::string_view> args) {
    const std::string language = CurrentLanguage();
    const std::string number = GroupedNumber(language, count);
    // The first view points into `number`, which must live until FillFrom returns.
    std::vector<std::string_view> all{number};
    all.insert(all.end(), args.begin(), args.end());
    std::string pattern;
    if (language == "en") {
        pattern = std::string(count == 1 ? englishOne : englishOther);
    } else {
        const std::string category(PluralCategory(language, count));
        std::string unused;
        // In Russian a count of 3 asks for the id with "#few", then with "#other"; after that the
        // English forms serve.
        std::optional<std::string> form = LookUpText(std::string(id) + "#" + category, &unused);
        if (!form) {
            form = LookUpText(std::string(id) + "#other", &unused);
        }
        if (!form) {
            SayMissing(language, id);
        }
        pattern = form ? *form : std::string(count == 1 ? englishOne : englishOther);
    }
    return FillFrom(pattern, all.data(), all.size());
}

std::string PlayerWord(std::string_view area, std::string_view english) {
    const std::string id = std::string(area) + "." + std::string(english);
    return Translated(id, id, english);
}

std::string PlayerNumber(int64_t number) {
    return GroupedNumber(CurrentLanguage(), number);
}

}  // namespace game
