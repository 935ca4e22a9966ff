// The settings, the hint and the dead-end notice, played through the line protocol as a QA
// script would.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/SessionFixture.hpp"

namespace {

using apptest::IsOk;
using apptest::Session;
using engine::Json;

std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    for (const Json& item : list.items()) {
        names.push_back(item.IsString() ? item.AsString() : item.Find("name")->AsString());
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

Json Settings(bool sound, bool vibration, bool symbols) {
    Json settings = Json::Object();
    settings.Set("sound", Json::Bool(sound));
    settings.Set("vibration", Json::Bool(vibration));
    settings.Set("symbols", Json::Bool(symbols));
    return settings;
}

TEST_F(Session, TheSettingsAreChangedByTheirSwitchesAndKeptApartFromTheProgress) {
    SavePlayer(R"({"level":3,"currency":{"money":40,"lastMoney":40}})");
    Start();
    Send("frames 2");
    EXPECT_EQ(*Send("state").Find("settings"), Settings(true, true, false));

    ASSERT_TRUE(IsOk(Send("press settingsButton")));
    Json open = Send("state");
    EXPECT_TRUE(Has(Names(*open.Find("screens")), "Settings"));
    EXPECT_EQ(*open.Find("state"), Json::String("Game"));
    EXPECT_EQ(*open.Find("texts")->Find("symbolsState"), Json::String("Off"));
    // The HUD is still there underneath, but out of reach.
    EXPECT_EQ(*Send("press restartButton").Find("error"),
              Json::String("button restartButton is covered by dim"));

    for (const char* toggle : {"soundToggle", "vibrationToggle", "symbolsToggle"}) {
        Json pressed = Send(std::string("press ") + toggle);
        ASSERT_TRUE(IsOk(pressed)) << pressed.Dump();
        EXPECT_EQ(*pressed.Find("clicked"), Json::Bool(true));
    }
    Json changed = Send("state");
    EXPECT_EQ(*changed.Find("settings"), Settings(false, false, true));
    EXPECT_EQ(*changed.Find("texts")->Find("soundState"), Json::String("Off"));
    EXPECT_EQ(*changed.Find("texts")->Find("symbolsState"), Json::String("On"));
    ASSERT_TRUE(IsOk(Send("press settingsCloseButton")));
    EXPECT_FALSE(Has(Names(*Send("state").Find("screens")), "Settings"));
    ASSERT_TRUE(IsOk(Send("press restartButton")));
    Send("frames 3");
    ASSERT_TRUE(IsOk(Send("quit")));

    // A later run starts with them, and the saved record holds its own members only.
    session.reset();
    host.reset();
    auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
    EXPECT_EQ(store->Get("settings"), R"({"sound":false,"vibration":false,"symbols":true})");
    std::vector<std::string> members;
    const Json record = Json::Parse(store->Get("saveKey").value_or("")).value_or(Json());
    for (const auto& [key, value] : record.members()) {
        members.push_back(key);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"level", "isFiveStars", "hideSeconds",
                                                 "lastVoteSeconds", "currency", "openSkinIds",
                                                 "selectedSkins", "giftPercents"}));
    store.reset();
    Start();
    Send("frames 2");
    EXPECT_EQ(*Send("state").Find("settings"), Settings(false, false, true));
}

}  // namespace
