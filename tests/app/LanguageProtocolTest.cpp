/*
 * Runs the game in-process through the line protocol and checks which language it speaks, reading
 * the `state` answer for captions, texts and announcements. The tests cover a language given at
 * the start, one saved in the preferences, and one picked in the settings. Whatever a run should
 * find, the saved record, the settings or `language`, is put in place before `Start()`. Where a
 * test starts the game again, it first resets the session and then the host, and stays on the same
 * data folder.
 */
#include <string>

#include "engine/core/Log.hpp"
#include "tests/app/SessionFixture.hpp"

namespace apptest {
namespace {

// A missing button gives "(no restartButton)" or the like, so a failed comparison names what was
// not found instead of showing an empty string.
std::string LabelOf(const Json& state, const std::string& name) {
    for (const Json& button : state.Find("buttons")->items()) {
        if (button.Find("name")->AsString() == name) {
            return button.Find("label")->AsString();
        }
    }
    return "(no " + name + ")";
}

// Unlike the buttons, which are a list to search, the texts are an object keyed by name.
std::string TextOf(const Json& state, const std::string& name) {
    const Json* text = state.Find("texts")->Find(name);
    return text ? text->AsString() : "(no " + name + ")";
}

// The ASSERT macros return from this helper only, so a failure here marks the test failed but does
// not stop its caller.
void SaveSettings(const fs::path& dir, const std::string& settings) {
    auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("settings", settings));
}

TEST_F(Session, AGermanRunDrawsGermanCaptionsAndSaysItsLanguage) {
    // Four digits of money are needed for the grouping check below: 1250 has to read "1.250".
    SavePlayer(R"({"level":3,"currency":{"money":1250,"lastMoney":1250}})");
    language = "de";
    Start();
    Send("frames 2");
    Json state = Send("state");
    EXPECT_EQ(*state.Find("language"), Json::String("de"));
    EXPECT_EQ(LabelOf(state, "restartButton"), "Neustart");
    EXPECT_EQ(LabelOf(state, "undoButton"), "Zurück 5");
    EXPECT_EQ(LabelOf(state, "shopButton"), "Shop");
    EXPECT_EQ(TextOf(state, "levelText"), "Level 4");
    // The board is told in German, the balls' colours too.
    const std::string told = state.Find("announcements")->items().back().Find("text")->AsString();
    // `rfind` with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(told.rfind("Level 4, ", 0), 0u) << told;
    EXPECT_NE(told.find("Glas 1: "), std::string::npos) << told;
    for (const char* english : {"yellow", "blue", "red", "green", "flask", "colour"}) {
        EXPECT_EQ(told.find(english), std::string::npos) << told;
    }
    // Coins are grouped as German writes them.
    EXPECT_EQ(TextOf(state, "moneyText"), "1.250");
    ASSERT_TRUE(IsOk(Send("press settingsButton")));
    state = Send("state");
    EXPECT_EQ(TextOf(state, "settingsTitle"), "Einstellungen");
    EXPECT_EQ(TextOf(state, "soundState"), "An");
    EXPECT_EQ(LabelOf(state, "languageButton"), "Sprache: Deutsch");
    EXPECT_EQ(LabelOf(state, "soundToggle"), "Ton: An");
}

TEST_F(Session, TheCommandLineBeatsTheSavedLanguageAndAnUnknownOneSpeaksEnglish) {
    SaveSettings(dir, R"({"language":"fr"})");
    Start();
    EXPECT_EQ(*Send("state").Find("language"), Json::String("fr"));
    EXPECT_EQ(LabelOf(Send("state"), "restartButton"), "Rejouer");
    session.reset();
    host.reset();

    language = "es";
    Start();
    EXPECT_EQ(*Send("state").Find("language"), Json::String("es"));
    session.reset();
    host.reset();

    // A region the game has no table for speaks its language.
    language = "de-AT";
    Start();
    EXPECT_EQ(*Send("state").Find("language"), Json::String("de"));
    session.reset();
    host.reset();

    // The folder was given French at the top of the test, yet an unknown tag is expected to give
    // English.
    language = "xx";
    // The recorder has to exist before `Start()` to catch what is logged while the game starts.
    engine::ScopedLogRecorder log;
    Start();
    Json state = Send("state");
    EXPECT_EQ(*state.Find("language"), Json::String("en"));
    EXPECT_EQ(LabelOf(state, "restartButton"), "Restart");
    int said = 0;
    for (const auto& line : log.sink().lines) {
        said += line.message.find("--language xx") != std::string::npos ? 1 : 0;
    }
    // Exactly one line may name the refused option: silence fails as a repeat does.
    EXPECT_EQ(said, 1);
}

TEST_F(Session, ThePickerSpeaksTheNextLanguageAtOnceAndKeepsIt) {
    // No language is set in this test, so the German of the second run can come only from what the
    // first one stored.
    Start();
    Send("frames 2");
    ASSERT_TRUE(IsOk(Send("press settingsButton")));
    Json state = Send("state");
    EXPECT_EQ(LabelOf(state, "languageButton"), "Language: English");
    ASSERT_TRUE(IsOk(Send("press languageButton")));
    Send("frames 3");
    state = Send("state");
    EXPECT_EQ(*state.Find("language"), Json::String("de"));
    // The scene is built again in German, the settings closed.
    EXPECT_EQ(LabelOf(state, "settingsButton"), "Optionen");
    EXPECT_EQ(TextOf(state, "hint0"), "Tippe auf ein Glas, um die oberste Kugel anzuheben");
    EXPECT_EQ(*state.Find("screens"), *Json::Parse(R"(["Game","Tutorial"])"));
    EXPECT_EQ(*state.Find("settings")->Find("language"), Json::String("de"));
    ASSERT_TRUE(IsOk(Send("quit")));
    session.reset();
    host.reset();

    // The next run speaks it too.
    Start();
    EXPECT_EQ(*Send("state").Find("language"), Json::String("de"));
}

}  // namespace
}  // namespace apptest
