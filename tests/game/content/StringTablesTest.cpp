/*
 * Checks how the game picks and writes text in each language, and that the shipped tables agree
 * with the code and with each other. Some tests feed rows of input to the functions for plurals,
 * number grouping and language tags. Those for the lookup install tables and choose a language,
 * which is state shared by the whole process, so a guard resets it afterwards. Others read the
 * source tree: calls scanned from the sources and names from the skins are compared both ways with
 * en.json, and every shipped table is held against the English one.
 */
#include "game/content/StringTables.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"
#include "game/content/PlayerText.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = FLASKSORT_SOURCE_DIR;

// Reads the bytes unchanged. A file that cannot be opened gives an empty text and no error, so a
// caller notices only through what it does with the result.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Said(const engine::RecordingLogSink& sink, engine::LogLevel level, std::string_view part) {
    for (const engine::RecordingLogSink::Line& line : sink.lines) {
        if (line.level == level && line.message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Puts the tables back as they were found, speaking English.
struct LanguageGuard {
    // Tables and language outlive the test that sets them, so without this later tests would read
    // them too. Being a destructor, it also runs when an ASSERT leaves the test early.
    ~LanguageGuard() {
        game::InstallStringTables({});
        game::UseLanguage("en");
    }
};

TEST(StringTablesTest, PluralCategoriesFollowEachLanguagesRules) {
    struct Case {
        const char* language;
        int64_t count;
        const char* want;
    };
    // The rows sit where the rules turn. English and German use "one" for 1 alone, French and
    // Brazilian Portuguese for 0 as well. Russian and Ukrainian go by the last digit, so 21 is
    // "one" and 22 "few", but 11 to 14 are "many", and so is 111. In Polish 22 is "few" yet 21 is
    // "many", since only 1 itself is "one". French, Spanish and Brazilian Portuguese have "many"
    // for a round million.
    const Case cases[] = {
        {"en", 0, "other"},         {"en", 1, "one"},    {"en", 2, "other"},
        {"de", 1, "one"},           {"de", 21, "other"}, {"nl", 1, "one"},
        {"tr", 1, "one"},           {"tr", 5, "other"},  {"fr", 0, "one"},
        {"fr", 1, "one"},           {"fr", 2, "other"},  {"fr", 1000000, "many"},
        {"pt-BR", 0, "one"},        {"pt-BR", 1, "one"}, {"pt-BR", 2, "other"},
        {"pt-BR", 2000000, "many"}, {"es", 0, "other"},  {"es", 1, "one"},
        {"es", 1000000, "many"},    {"it", 1, "one"},    {"it", 11, "other"},
        {"ru", 1, "one"},           {"ru", 2, "few"},    {"ru", 5, "many"},
        {"ru", 11, "many"},         {"ru", 12, "many"},  {"ru", 21, "one"},
        {"ru", 22, "few"},          {"ru", 25, "many"},  {"ru", 111, "many"},
        {"ru", 0, "many"},          {"uk", 1, "one"},    {"uk", 3, "few"},
        {"uk", 14, "many"},         {"uk", 101, "one"},  {"pl", 1, "one"},
        {"pl", 2, "few"},           {"pl", 5, "many"},   {"pl", 12, "many"},
        {"pl", 21, "many"},         {"pl", 22, "few"},   {"pl", 0, "many"},
        {"id", 1, "other"},         {"ja", 1, "other"},  {"ko", 1, "other"},
        {"zh-Hans", 1, "other"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::PluralCategory(c.language, c.count), c.want)
            << c.language << " " << c.count;
    }
}

TEST(StringTablesTest, NumbersAreGroupedAsTheLocaleWritesThem) {
    struct Case {
        const char* language;
        int64_t number;
        const char* want;
    };
    // Groups are counted from the right, and the sign stays outside them, as in -1,250. A
    // separator can take more than one byte: French has U+202F, while Russian, Ukrainian and
    // Polish have U+00A0, both spaces at which a line does not break. INT64_MIN is included
    // because its negative does not fit in int64_t, so its digits cannot be had by negating it in
    // that type.
    const Case cases[] = {
        {"en", 0, "0"},
        {"en", 999, "999"},
        {"en", 1250, "1,250"},
        {"en", 1234567, "1,234,567"},
        {"en", -1250, "-1,250"},
        {"de", 1250, "1.250"},
        {"nl", 1000000, "1.000.000"},
        {"pt-BR", 1250, "1.250"},
        {"it", 1250, "1.250"},
        {"id", 1250, "1.250"},
        {"tr", 1250, "1.250"},
        // Four digits stay together in Spanish and Polish.
        {"es", 1250, "1250"},
        {"es", 12500, "12.500"},
        {"pl", 1250, "1250"},
        {"pl", 12500, "12\u00a0500"},
        {"fr", 1250, "1\u202f250"},
        {"ru", 1250, "1\u00a0250"},
        {"uk", 125000, "125\u00a0000"},
        {"ja", 1250, "1,250"},
        {"ko", 1250, "1,250"},
        {"zh-Hans", 1250, "1,250"},
        {"en", INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::GroupedNumber(c.language, c.number), c.want)
            << c.language << " " << c.number;
    }
}

TEST(StringTablesTest, DeviceLocalesBecomeTagsAndFallBackThroughTheirLanguage) {
    // What follows a dot or an at sign is dropped, an underscore becomes a hyphen, and letter case
    // is set by the kind of part, so zh-hans-cn gives zh-Hans-CN. An underscore with no region
    // after it goes too: de_ gives de.
    const std::pair<const char*, const char*> tags[] = {
        {"pt_BR.UTF-8", "pt-BR"},
        {"de_AT@euro", "de-AT"},
        {"en-us", "en-US"},
        {"zh-hans-cn", "zh-Hans-CN"},
        {"fr", "fr"},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"1x", ""},
        {"deutsch", ""},
        {"de_", "de"},
    };
    for (const auto& [locale, want] : tags) {
        EXPECT_EQ(game::LanguageTag(locale), want) << locale;
    }
    const std::vector<std::string> shipped = {"en", "de", "pt-BR", "zh-Hans", "fr"};
    struct Case {
        std::vector<std::string> wishes;
        const char* want;
    };
    // A wish falls back to a shipped table of the same language, even one for another region or
    // script: pt-PT takes pt-BR and zh-CN takes zh-Hans. Wishes are tried in turn, so xx followed
    // by fr-CA gives fr, and English is used when none fits or none is given. Letter case does not
    // count: EN-gb gives en.
    const Case cases[] = {
        {{"de-AT"}, "de"},          {{"pt-PT"}, "pt-BR"},      {{"pt"}, "pt-BR"},
        {{"pt_BR.UTF-8"}, "pt-BR"}, {{"zh-CN"}, "zh-Hans"},    {{"xx"}, "en"},
        {{"xx", "fr-CA"}, "fr"},    {{"C.UTF-8", "de"}, "de"}, {{}, "en"},
        {{"EN-gb"}, "en"},
    };
    for (const Case& c : cases) {
        // One case has no wishes at all, so the message must not call front() on it.
        EXPECT_EQ(game::MatchLanguage(c.wishes, shipped), c.want)
            << (c.wishes.empty() ? "" : c.wishes.front());
    }
}

TEST(StringTablesTest, TheCommandLineBeatsTheSavedChoiceWhichBeatsTheDevice) {
    const std::vector<std::string> shipped = {"en", "de", "fr", "es"};
    // Each call takes away the strongest source left, so the next one shows through: es, then fr,
    // then de from de-DE, then English.
    EXPECT_EQ(game::ChooseLanguage("es", "fr", {"de-DE"}, shipped), "es");
    EXPECT_EQ(game::ChooseLanguage("", "fr", {"de-DE"}, shipped), "fr");
    EXPECT_EQ(game::ChooseLanguage("", "", {"de-DE"}, shipped), "de");
    EXPECT_EQ(game::ChooseLanguage("", "", {}, shipped), "en");
    engine::ScopedLogRecorder log;
    // An unknown language on the command line gives English, not the saved fr or the device's de.
    // Recording started just above, so the one warning counted below belongs to this call.
    EXPECT_EQ(game::ChooseLanguage("xx", "fr", {"de"}, shipped), "en");
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(Said(log.sink(), engine::LogLevel::Warning, "--language xx"));
}

TEST(StringTablesTest, ABadTableIsRefusedWithAMessageNamingTheEntry) {
    game::StringTable english;
    std::string error;
    ASSERT_TRUE(game::ReadStringTable(
        R"({"hud.level": "Level {0}", "daily.streak": {"one": "{0} day", "other": "{0} days"}})",
        nullptr, english, error));
    struct Case {
        const char* json;
        const char* says;
    };
    // A table is checked against the English one: its keys must exist there, and so must its
    // places, so "Niveau {1}" fails because "Level {0}" has only {0}. A counted text may use only
    // known plural forms and must have "other", which stands in for a form that is missing.
    const Case cases[] = {
        {R"([1])", "must be an object"},
        {R"({"hud.level": 3})", "\"hud.level\" must be a text"},
        {R"({"hud.level": "Niveau {1}"})", "place {1}"},
        {R"({"hud.nothing": "x"})", "\"hud.nothing\" is no text"},
        {R"({"daily.streak": {"one": "x", "other": 2}})", "form \"other\" must be a text"},
        {R"({"daily.streak": {"several": "x", "other": "y"}})", "form \"several\""},
        {R"({"daily.streak": {"one": "{0} Tag"}})", "needs an \"other\" form"},
        {R"({"daily.streak": {}})", "must be a text, or an object"},
        {R"({"hud.level": )", ""},
    };
    for (const Case& c : cases) {
        game::StringTable table;
        table.language = "de";
        EXPECT_FALSE(game::ReadStringTable(c.json, &english, table, error)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << ": " << error;
        // A refused table keeps nothing, not even its good parts, such as the "one" form that
        // stands beside "other": 2.
        EXPECT_TRUE(table.texts.empty());
    }
    game::StringTable german;
    ASSERT_TRUE(game::ReadStringTable(
        R"({"hud.level": "Level {0}", "daily.streak": {"one": "{0} Tag", "other": "{0} Tage"}})",
        &english, german, error))
        << error;
    // A counted text is stored flat, one entry for each form, keyed by the id, a hash sign and the
    // form's name.
    EXPECT_EQ(german.texts.at("daily.streak#other"), "{0} Tage");
}

TEST(StringTablesTest, TextsComeFromTheLanguageWithEnglishForWhatItLacksSaidOnce) {
    LanguageGuard guard;
    game::StringTable russian;
    russian.language = "ru";
    russian.texts = {{"hud.restart", "Заново"},
                     {"daily.streak#one", "{0} день"},
                     {"daily.streak#few", "{0} дня"},
                     {"daily.streak#many", "{0} дней"},
                     {"daily.streak#other", "{0} дня"}};
    game::StringTable dutch;
    dutch.language = "nl";
    dutch.texts = {{"daily.streak#other", "{0} dagen"}};
    // No English table is installed, so the English expected below comes from the texts passed in
    // each call.
    game::InstallStringTables({{"ru", russian}, {"nl", dutch}});
    ASSERT_TRUE(game::UseLanguage("ru"));
    EXPECT_EQ(game::PlayerText("hud.restart", "Restart"), "Заново");
    engine::ScopedLogRecorder log;
    // A text may be asked for on every frame, so a missing one must be reported once and not flood
    // the log.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(game::PlayerText("hud.undo", "Undo"), "Undo");
    }
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), 1);
    // By the last digit 21 takes "one" and 22 takes "few". 1250 ends in 0 and takes "many", and it
    // is grouped the Russian way before it fills {0}.
    EXPECT_EQ(game::PlayerCount("daily.streak", 21, "{0} day", "{0} days"), "21 день");
    EXPECT_EQ(game::PlayerCount("daily.streak", 22, "{0} day", "{0} days"), "22 дня");
    EXPECT_EQ(game::PlayerCount("daily.streak", 1250, "{0} day", "{0} days"), "1\u00a0250 дней");
    // A form the table lacks falls to its "other".
    ASSERT_TRUE(game::UseLanguage("nl"));
    EXPECT_EQ(game::PlayerCount("daily.streak", 1, "{0} day", "{0} days"), "1 dagen");
    EXPECT_FALSE(game::UseLanguage("xx"));
    EXPECT_EQ(game::CurrentLanguage(), "en");
    EXPECT_EQ(game::PlayerText("hud.restart", "Restart"), "Restart");
    EXPECT_EQ(game::PlayerCount("daily.streak", 1, "{0} day", "{0} days"), "1 day");
    // The count itself fills {0}, grouped as 1,250, and the extra arguments start at {1}, which is
    // where the 9 goes.
    EXPECT_EQ(game::PlayerCount("daily.moves", 1250, "{0} moves (fewest {1})",
                                "{0} moves (fewest {1})", {"9"}),
              "1,250 moves (fewest 9)");
}

// What the code asks for: id -> English (a counted text as "id#one" and "id#other"), read from
// the sources the way a person reads the calls. Every call must name its id and its English in
// writing, so that none escapes this check.
std::map<std::string, std::string> AskedTexts(std::vector<std::string>& problems) {
    std::map<std::string, std::string> asked;
    // std::isspace is undefined for negative values, which a plain char can hold for bytes of
    // non-ASCII text, hence the cast.
    auto skipSpace = [](const std::string& text, size_t at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        return at;
    };
    // One or more adjacent literals, unescaped; nothing when there is none at `at`.
    auto literal = [&](const std::string& text, size_t& at) -> std::optional<std::string> {
        // `at` moves only when a literal was read, so a failed try leaves the caller's position
        // alone. Literals side by side are joined as the compiler joins them: "Level " "{0}" gives
        // Level {0}.
        std::optional<std::string> out;
        for (size_t k = skipSpace(text, at); k < text.size() && text[k] == '"';
             k = skipSpace(text, at)) {
            std::string part;
            for (++k; k < text.size() && text[k] != '"'; ++k) {
                // The character after a backslash is taken together with it, so an escaped quote
                // does not end the literal. An escaped n becomes a line break; other characters
                // stand for themselves.
                if (text[k] == '\\' && k + 1 < text.size()) {
                    ++k;
                    part += text[k] == 'n' ? '\n' : text[k];
                } else {
                    part += text[k];
                }
            }
            out = out.value_or("") + part;
            at = k + 1;
        }
        return out;
    };
    auto comma = [&](const std::string& text, size_t& at) {
        // Past one argument to the comma after it, minding brackets and literals.
        int depth = 0;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"') {
                // Commas and brackets inside a literal must not count, so it is passed over whole.
                // That leaves `at` just past the closing quote, and the step back lets the loop's
                // ++at land there: after "a", the next character seen is the comma.
                literal(text, at);
                --at;
            } else if (c == '(' || c == '{' || c == '[') {
                ++depth;
            } else if (c == ')' || c == '}' || c == ']') {
                --depth;
            } else if (c == ',' && depth == 0) {
                ++at;
                return true;
            }
        }
        return false;
    };
    for (const char* top : {"game", "app", "engine", "framework"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / top)) {
            const fs::path& path = entry.path();
            // PlayerText's own header and source are passed over, since the functions'
            // declarations there would be taken for calls without a written id.
            if (!entry.is_regular_file() ||
                (path.extension() != ".cpp" && path.extension() != ".hpp") ||
                path.stem() == "PlayerText") {
                continue;
            }
            const std::string text = ReadAll(path);
            for (const std::string call : {"PlayerText(", "PlayerCount("}) {
                for (size_t at = text.find(call); at != std::string::npos;
                     at = text.find(call, at + 1)) {
                    size_t next = at + call.size();
                    const std::optional<std::string> id = literal(text, next);
                    std::vector<std::string> forms;
                    if (id && comma(text, next)) {
                        // PlayerCount has the count between the id and the English, so one more
                        // argument is skipped. In PlayerCount("daily.streak", n, "{0} day", "{0}
                        // days") the first comma leads to n and the second to "{0} day".
                        if (call == "PlayerCount(" && !comma(text, next)) {
                            forms.clear();
                        } else {
                            for (int k = call == "PlayerCount(" ? 2 : 1; k > 0; --k) {
                                if (std::optional<std::string> english = literal(text, next)) {
                                    forms.push_back(*english);
                                    comma(text, next);
                                }
                            }
                        }
                    }
                    const size_t wanted = call == "PlayerCount(" ? 2 : 1;
                    // A variable in place of the id or of an English text leaves something missing
                    // here, and the call is reported instead of quietly skipped.
                    if (!id || forms.size() != wanted) {
                        problems.push_back(path.filename().string() + ": " + call +
                                           " without its id and English written out");
                        continue;
                    }
                    const std::vector<std::string> keys =
                        wanted == 1 ? std::vector<std::string>{*id}
                                    : std::vector<std::string>{*id + "#one", *id + "#other"};
                    for (size_t k = 0; k < keys.size(); ++k) {
                        // emplace keeps an entry that is already there, and `it` then points at
                        // the earlier English. Asking twice for one id with the same words is
                        // fine; with different words, one table entry could not match both.
                        auto [it, added] = asked.emplace(keys[k], forms[k]);
                        if (!added && it->second != forms[k]) {
                            problems.push_back(keys[k] + " asked for with two Englishes: \"" +
                                               it->second + "\" and \"" + forms[k] + "\"");
                        }
                    }
                }
            }
        }
    }
    return asked;
}

// The ball colours' names the skins give, which announcements speak through PlayerWord, and the
// skins' own names, which the shop's buttons speak.
void AddColourNames(const engine::Json& node, std::map<std::string, std::string>& asked) {
    // Walks the whole tree, so the names may sit at any depth. A "name" counts as a skin's only
    // when the same object has a "skinType"; otherwise it goes on to the last branch, where a
    // plain string adds nothing.
    if (node.IsObject()) {
        for (const auto& [key, value] : node.members()) {
            if (key == "name" && value.IsString() && node.Find("skinType")) {
                asked["skin." + value.AsString()] = value.AsString();
            } else if (key == "colorNames" && value.IsArray()) {
                for (const engine::Json& name : value.items()) {
                    asked["colour." + name.AsString()] = name.AsString();
                }
            } else {
                AddColourNames(value, asked);
            }
        }
    } else if (node.IsArray()) {
        for (const engine::Json& value : node.items()) {
            AddColourNames(value, asked);
        }
    }
}

TEST(StringTablesTest, TheEnglishTableHoldsExactlyWhatTheCodeAsksFor) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> asked = AskedTexts(problems);
    const std::optional<engine::Json> skins =
        engine::Json::Parse(ReadAll(kSource / "assets/skins/skins.json"));
    ASSERT_TRUE(skins);
    AddColourNames(*skins, asked);
    EXPECT_TRUE(asked.count("colour.sky blue"));
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // A floor, so that a scan which finds next to nothing fails here with a plain reason.
    ASSERT_GT(asked.size(), 50u);
    game::StringTable english;
    english.language = "en";
    std::string error;
    ASSERT_TRUE(
        game::ReadStringTable(ReadAll(kSource / "assets/text/en.json"), nullptr, english, error))
        << error;
    for (const auto& [key, text] : asked) {
        auto found = english.texts.find(key);
        if (found == english.texts.end()) {
            ADD_FAILURE() << key << " is missing from en.json";
        } else {
            EXPECT_EQ(found->second, text) << key;
        }
    }
    for (const auto& [key, text] : english.texts) {
        EXPECT_TRUE(asked.count(key)) << key << " is in en.json but nothing asks for it";
    }
}

TEST(StringTablesTest, EveryShippedTableReadsAndHasEveryText) {
    engine::ScopedLogRecorder log;
    const std::map<std::string, game::StringTable> tables =
        game::LoadStringTables((kSource / "assets/text").string());
    // LoadStringTables leaves out a table it cannot read, so the files are counted separately and
    // compared with the tables that came through.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(kSource / "assets/text")) {
        files += entry.path().extension() == ".json" ? 1u : 0u;
    }
    EXPECT_EQ(tables.size(), files);
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 0);
    const game::StringTable& english = tables.at("en");
    for (const auto& [language, table] : tables) {
        bool known = false;
        for (const game::LanguageName& name : game::KnownLanguages()) {
            known = known || language == name.tag;
        }
        EXPECT_TRUE(known) << language << " is not in the picker's list";
        for (const auto& [key, text] : english.texts) {
            // For a plain key find gives npos and substr returns the key whole, so key == id marks
            // a plain text. daily.streak#one gives daily.streak, and that form is not required of
            // every language.
            const std::string id = key.substr(0, key.find('#'));
            // A counted text needs its "other" form; the rest come from the language's rules.
            const bool needed = key == id || key == id + "#other";
            EXPECT_TRUE(!needed || table.texts.count(key)) << language << " lacks " << key;
            // And every form its rules pick for a count, else a Russian "5" reads as "2".
            if (key == id + "#other") {
                // This range takes in the counts where the rules turn, such as 1, 2, 5, 11 to 14,
                // 21, 101 and 111.
                for (int64_t n = 0; n <= 200; ++n) {
                    const std::string form =
                        id + "#" + std::string(game::PluralCategory(language, n));
                    EXPECT_TRUE(table.texts.count(form)) << language << " lacks " << form;
                    if (!table.texts.count(form)) {
                        // Many counts pick the same missing form, so the first report for a text
                        // is enough.
                        break;
                    }
                }
            }
        }
    }
}

TEST(StringTablesTest, AnUnreadableTableLeavesTheGameInEnglishWithOneMessage) {
    // The folder's name is fixed, so whatever an earlier run left there is cleared before the
    // tables are counted.
    const fs::path dir = fs::temp_directory_path() / "flasksort-text-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"hud.restart": "Restart"})";
    std::ofstream(dir / "de.json") << R"({"hud.restart": 7})";
    std::ofstream(dir / "fr.json") << R"({"hud.restart": "Recommencer"})";
    engine::ScopedLogRecorder log;
    const auto tables = game::LoadStringTables(dir.string());
    // Only the table with a number in place of a text is dropped; English and French load beside
    // it.
    EXPECT_EQ(tables.size(), 2u);
    EXPECT_FALSE(tables.count("de"));
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(Said(log.sink(), engine::LogLevel::Error, "de.json"));
    fs::remove_all(dir);
}

}  // namespace
