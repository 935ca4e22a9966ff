/*
 * Holds the texts of the languages and decides which language is current, along with its plural
 * and number rules. Tables are read from JSON files, the others checked against the English one,
 * then installed in a single store behind a mutex; ChooseLanguage turns wishes into a tag and
 * UseLanguage makes it current. Install the tables before that last step, since UseLanguage
 * accepts only English and tags that have a table. Lookups copy texts out under the lock, so no
 * caller holds a reference into a table that may be replaced. English is the fallback, and its
 * texts come from the calling code, not from the store.
 */
#include "game/content/StringTables.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/json/Json.hpp"

namespace game {

namespace {

constexpr std::string_view kEnglish = "en";
// The names a plural form may have in a table file. PluralCategory returns just four of them; zero
// and two are accepted but never picked by it.
constexpr std::string_view kCategories[] = {"zero", "one", "two", "few", "many", "other"};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The language part of a tag: "pt" of "pt-BR".
std::string_view Base(std::string_view tag) {
    return tag.substr(0, tag.find('-'));
}

// The numbered places a text has ("{0}", "{1}"), as FillPlaces reads them.
std::set<int> Places(std::string_view text) {
    // Has to read a pattern as PlayerText's FillFrom does, or the table check would judge places
    // that are never filled. "{0} of {{1}" has the one place 0, because "{{" is a literal brace.
    std::set<int> places;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        if (text[i] != '{') {
            continue;
        }
        size_t end = i + 1;
        int index = 0;
        while (end < text.size() && end - i < 4 &&
               std::isdigit(static_cast<unsigned char>(text[end]))) {
            index = index * 10 + (text[end] - '0');
            ++end;
        }
        if (end > i + 1 && end < text.size() && text[end] == '}') {
            places.insert(index);
        }
    }
    return places;
}

// The mutex guards both other members. Together they keep one rule: language is English or has a
// table, which InstallStringTables and UseLanguage restore whenever they change either.
struct Store {
    std::mutex mutex;
    std::map<std::string, StringTable> tables;
    std::string language{kEnglish};
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

const std::vector<LanguageName>& KnownLanguages() {
    static const std::vector<LanguageName> names = {
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Fran\u00e7ais"},
        {"es", "Espa\u00f1ol"},
        {"it", "Italiano"},
        {"pt-BR", "Portugu\u00eas (Brasil)"},
        {"nl", "Nederlands"},
        {"pl", "Polski"},
        {"tr", "T\u00fcrk\u00e7e"},
        {"ru", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439"},
        {"uk", "\u0423\u043a\u0440\u0430\u0457\u043d\u0441\u044c\u043a\u0430"},
        {"id", "Bahasa Indonesia"},
        {"ja", "\u65e5\u672c\u8a9e"},
        {"ko", "\ud55c\uad6d\uc5b4"},
        {"zh-Hans", "\u7b80\u4f53\u4e2d\u6587"},
    };
    return names;
}

std::string_view PluralCategory(std::string_view language, int64_t count) {
    const std::string_view base = Base(language);
    // The magnitude of count. Adding 1 before negating keeps the lowest int64_t from overflowing:
    // -5 becomes -(-4) + 1 = 5.
    const uint64_t n =
        count < 0 ? static_cast<uint64_t>(-(count + 1)) + 1 : static_cast<uint64_t>(count);
    const uint64_t mod10 = n % 10;
    const uint64_t mod100 = n % 100;
    const bool million = n != 0 && n % 1000000 == 0;
    if (base == "ru" || base == "uk") {
        // The last digits decide: 21 is one, 3 is few and 5 is many, while 11 and 13 are many
        // because the teens are set apart.
        if (mod10 == 1 && mod100 != 11) {
            return "one";
        }
        if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) {
            return "few";
        }
        return "many";
    }
    if (base == "pl") {
        // Unlike in Russian, just 1 itself is one here: 21 is many, 22 is few.
        if (n == 1) {
            return "one";
        }
        if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) {
            return "few";
        }
        return "many";
    }
    // Brazilian Portuguese counts 0 as one, as French does. It must come before the next test,
    // where base "pt" would catch it too and make 0 other.
    if (base == "fr" || language == "pt-BR" || language == "pt") {
        return n <= 1 ? "one" : million ? "many" : "other";
    }
    if (base == "es" || base == "it" || base == "pt") {
        return n == 1 ? "one" : million ? "many" : "other";
    }
    if (base == "en" || base == "de" || base == "nl" || base == "tr") {
        return n == 1 ? "one" : "other";
    }
    return "other";  // id, ja, ko, zh: one form for every number
}

std::string GroupedNumber(std::string_view language, int64_t number) {
    const std::string_view base = Base(language);
    std::string separator = ",";
    // Spanish and Polish group only from five digits on: 1250, but 12.500.
    size_t fromDigits = 4;
    if (base == "de" || base == "es" || base == "it" || base == "pt" || base == "nl" ||
        base == "tr" || base == "id") {
        separator = ".";
    } else if (base == "fr") {
        separator = "\u202f";  // French writes a narrow no-break space
    } else if (base == "pl" || base == "ru" || base == "uk") {
        separator = "\u00a0";
    }
    if (base == "es" || base == "pl") {
        fromDigits = 5;
    }
    const bool negative = number < 0;
    // The sign is cut from the text rather than negated away, since the lowest int64_t has no
    // positive counterpart.
    std::string digits = negative ? std::to_string(number).substr(1) : std::to_string(number);
    std::string out;
    if (digits.size() >= fromDigits) {
        // The first group takes what is left over from groups of three: 1234567 has 7 digits, so 1
        // leads and 234 and 567 follow, while 123456 leads with a full 123.
        const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
        out = digits.substr(0, lead);
        for (size_t at = lead; at < digits.size(); at += 3) {
            out += separator;
            out += digits.substr(at, 3);
        }
    } else {
        out = digits;
    }
    return negative ? "-" + out : out;
}

// Brings system locales and hand-typed tags to one spelling: "pt_BR.UTF-8" and "pt-br" both give
// "pt-BR", and "zh_hans_cn" gives "zh-Hans-CN". An empty result means no language could be read.
std::string LanguageTag(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return "";
    }
    std::string tag;
    size_t start = 0;
    bool first = true;
    // The <= lets a trailing separator yield one more, empty part, which ends the tag: "en_" gives
    // "en".
    while (start <= locale.size()) {
        size_t end = locale.find_first_of("-_", start);
        if (end == std::string_view::npos) {
            end = locale.size();
        }
        std::string part(locale.substr(start, end - start));
        const bool letters =
            !part.empty() && std::all_of(part.begin(), part.end(),
                                         [](unsigned char c) { return std::isalnum(c) != 0; });
        // A part that does not fit ends the reading: what came before it is kept, and the result
        // is empty if it was the first.
        if (!letters || part.size() > 8) {
            return first ? "" : tag;
        }
        if (first) {
            if (part.size() < 2 || part.size() > 3 ||
                !std::all_of(part.begin(), part.end(),
                             [](unsigned char c) { return std::isalpha(c) != 0; })) {
                return "";
            }
            tag = Lower(part);
        } else if (part.size() == 2) {
            std::transform(part.begin(), part.end(), part.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            tag += "-" + part;
        } else if (part.size() == 4) {
            part = Lower(part);
            part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
            tag += "-" + part;
        } else {
            tag += "-" + part;
        }
        first = false;
        start = end + 1;
    }
    return tag;
}

// Wishes are tried in order, and one wish goes through all three attempts before the next is
// looked at. With en and zh-Hans available, "zh_TW" finds neither zh-TW nor zh, then takes zh-Hans
// by its base. A match is returned in the spelling of `available`, which exact lookups by tag rely
// on; the final English may be absent from that list.
std::string MatchLanguage(const std::vector<std::string>& wishes,
                          const std::vector<std::string>& available) {
    auto find = [&](std::string_view tag) -> std::optional<std::string> {
        for (const std::string& have : available) {
            if (Lower(have) == Lower(tag)) {
                return have;
            }
        }
        return std::nullopt;
    };
    for (const std::string& wish : wishes) {
        const std::string tag = LanguageTag(wish);
        if (tag.empty()) {
            continue;
        }
        if (auto exact = find(tag)) {
            return *exact;
        }
        const std::string base(Base(tag));
        if (auto bare = find(base)) {
            return *bare;
        }
        // The one table a language has, whatever the region asked for.
        for (const std::string& have : available) {
            if (Lower(Base(have)) == base) {
                return have;
            }
        }
    }
    return std::string(kEnglish);
}

std::string ChooseLanguage(const std::string& override, const std::string& saved,
                           const std::vector<std::string>& device,
                           const std::vector<std::string>& available) {
    if (!override.empty()) {
        const std::string chosen = MatchLanguage({override}, available);
        // MatchLanguage falls back to English without a word, so comparing bases is how a miss is
        // noticed. "en-GB" served by en passes quietly; a language without a table does not.
        if (Base(chosen) != Base(LanguageTag(override))) {
            engine::Log::Warning("--language " + override +
                                 ": the game has no texts in that language; it speaks English");
        }
        return chosen;
    }
    if (!saved.empty()) {
        // A saved language that has lost its table leads to English, not to the device's wishes.
        return MatchLanguage({saved}, available);
    }
    return MatchLanguage(device, available);
}

bool ReadStringTable(std::string_view json, const StringTable* english, StringTable& table,
                     std::string& error) {
    std::string problem;
    const std::optional<engine::Json> root = engine::Json::Parse(json, &problem);
    if (!root) {
        error = problem;
        return false;
    }
    if (!root->IsObject()) {
        error = "must be an object of ids and texts";
        return false;
    }
    StringTable read;
    read.language = table.language;
    // The places an id's English has, over all its forms.
    auto englishPlaces = [&](const std::string& id, std::set<int>& places) {
        bool known = false;
        // Keys are sorted, so those starting with the id lie together from lower_bound on. Others
        // that merely share the start, such as a key "hud.restartAll" for the id "hud.restart",
        // are stepped over by the inner test.
        for (auto it = english->texts.lower_bound(id); it != english->texts.end(); ++it) {
            if (it->first.rfind(id, 0) != 0) {
                break;
            }
            if (it->first == id || it->first.rfind(id + "#", 0) == 0) {
                known = true;
                const std::set<int> more = Places(it->second);
                places.insert(more.begin(), more.end());
            }
        }
        return known;
    };
    auto check = [&](const std::string& id, const std::string& key, const std::string& text) {
        if (english) {
            std::set<int> allowed;
            if (!englishPlaces(id, allowed)) {
                error = "\"" + id + "\" is no text the game has";
                return false;
            }
            // A place the English lacks may get no argument and would then show as a bare "{1}". A
            // place the translation leaves out is accepted.
            for (int place : Places(text)) {
                if (!allowed.count(place)) {
                    error = "\"" + id + "\" has a place {" + std::to_string(place) +
                            "} its English has not";
                    return false;
                }
            }
        }
        read.texts[key] = text;
        return true;
    };
    for (const auto& [id, value] : root->members()) {
        if (value.IsString()) {
            if (!check(id, id, value.AsString())) {
                return false;
            }
            continue;
        }
        if (!value.IsObject() || value.size() == 0) {
            error = "\"" + id + "\" must be a text, or an object of plural forms";
            return false;
        }
        bool hasOther = false;
        for (const auto& [category, form] : value.members()) {
            if (std::find(std::begin(kCategories), std::end(kCategories), category) ==
                std::end(kCategories)) {
                error = "\"" + id + "\" has a form \"" + category +
                        "\"; the forms are zero, one, two, few, many and other";
                return false;
            }
            if (!form.IsString()) {
                error = "\"" + id + "\"'s form \"" + category + "\" must be a text";
                return false;
            }
            hasOther = hasOther || category == "other";
            if (!check(id, id + "#" + category, form.AsString())) {
                return false;
            }
        }
        // PlayerCount falls back to this form when the category it wants is absent.
        if (!hasOther) {
            error = "\"" + id + "\" needs an \"other\" form";
            return false;
        }
    }
    // Assigned last, so a refused file leaves the caller's table as it was.
    table = std::move(read);
    return true;
}

std::map<std::string, StringTable> LoadStringTables(const std::string& directory) {
    std::map<std::string, StringTable> tables;
    auto readFile = [&](const std::filesystem::path& path, const StringTable* english) -> bool {
        std::string text;
        std::string error;
        StringTable table;
        table.language = path.stem().string();
        if (!engine::ReadRegularFile(path, engine::kMaxJsonFileBytes, text, error) ||
            !ReadStringTable(text, english, table, error)) {
            engine::Log::Error(path.string() + ": " + error +
                               "; the game speaks English instead of \"" + table.language + "\"");
            return false;
        }
        tables[table.language] = std::move(table);
        return true;
    };
    const std::filesystem::path root(directory);
    // English comes first since the other files are checked against it; without it the map stays
    // empty and no language is loaded.
    if (!readFile(root / "en.json", nullptr)) {
        return tables;
    }
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        if (entry.path().extension() == ".json" && entry.path().stem() != kEnglish) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    const StringTable english = tables.at(std::string(kEnglish));
    for (const std::filesystem::path& path : files) {
        readFile(path, &english);
    }
    return tables;
}

void InstallStringTables(std::map<std::string, StringTable> tables) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.tables = std::move(tables);
    // New tables may lack the current language; the store then falls back to English instead of
    // naming a language without texts.
    if (!store.tables.count(store.language)) {
        store.language = kEnglish;
    }
}

std::vector<std::string> ShippedLanguages() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::vector<std::string> shipped;
    for (const LanguageName& known : KnownLanguages()) {
        if (known.tag == kEnglish || store.tables.count(known.tag)) {
            shipped.emplace_back(known.tag);
        }
    }
    return shipped;
}

bool UseLanguage(const std::string& tag) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // The comparison is exact, so pass the spelling MatchLanguage returns. An unknown tag does not
    // leave the old language in place: it switches to English and returns false.
    const bool known = tag == kEnglish || store.tables.count(tag) != 0;
    store.language = known ? tag : std::string(kEnglish);
    return known;
}

std::string CurrentLanguage() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.language;
}

std::string CurrentLanguageCharacters() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::string characters;
    if (auto table = store.tables.find(store.language); table != store.tables.end()) {
        for (const auto& entry : table->second.texts) {
            characters += entry.second;
        }
    }
    for (const LanguageName& known : KnownLanguages()) {
        if (known.tag == store.language) {
            characters += known.name;
        }
    }
    // The minus sign and separators come from code, not from a table, so a sample number adds
    // them; seven digits are enough for the languages that group from five.
    return characters + GroupedNumber(store.language, -1234567);
}

// Used by PlayerText: the current language's form of a text, or nothing.
std::optional<std::string> LookUpText(std::string_view key, std::string* language) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Written even when no text is found: Translated needs it to tell English, which has no
    // lookup, from a language with a gap.
    if (language) {
        *language = store.language;
    }
    // The English table is not consulted even when installed; the caller's own English text is
    // used.
    if (store.language == kEnglish) {
        return std::nullopt;
    }
    auto table = store.tables.find(store.language);
    if (table == store.tables.end()) {
        return std::nullopt;
    }
    auto text = table->second.texts.find(key);
    if (text == table->second.texts.end()) {
        return std::nullopt;
    }
    return text->second;
}

}  // namespace game
