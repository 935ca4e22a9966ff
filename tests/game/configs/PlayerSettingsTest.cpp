#include <string>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/configs/PlayerSettings.hpp"

namespace {

TEST(PlayerSettingsTest, ReadsTheSettingsItKnowsAndRefusesAnythingButSwitchesAndSpeeds) {
    struct Case {
        const char* text;
        bool readable;
        PlayerSettings read;  // from the defaults
    };
    const Case cases[] = {
        {R"({"sound":false,"vibration":false,"symbols":true})", true, {false, false, true}},
        {R"({"gameSpeed":"fast","reduceMotion":true})",
         true,
         {true, true, false, GameSpeed::Fast, true}},
        {R"({"gameSpeed":"slow","reduceMotion":false})",
         true,
         {true, true, false, GameSpeed::Slow, false}},
        {R"({"gameSpeed":"normal"})", true, {}},
        {R"({"language":"pt-BR"})", true, {true, true, false, GameSpeed::Normal, {}, "pt-BR"}},
        // A well-formed tag the game has no texts for is kept: it speaks English meanwhile.
        {R"({"language":"sw"})", true, {true, true, false, GameSpeed::Normal, {}, "sw"}},
        {R"({"language":""})", true, {}},
        {R"({"language":7})", false, {}},
        {R"({"language":"pt_BR.UTF-8"})", false, {}},
        {R"({"language":"-de"})", false, {}},
        {R"({"symbols":true})", true, {true, true, true}},  // the others keep their defaults
        {R"({})", true, {}},
        {R"({"sound":false,"music":7})", true, {false, true, false}},  // a later version's
        {R"({"sound":0})", false, {}},
        {R"({"vibration":"off"})", false, {}},
        {R"({"symbols":null})", false, {}},
        {R"({"reduceMotion":"yes"})", false, {}},
        {R"({"gameSpeed":"turbo"})", false, {}},
        {R"({"gameSpeed":2})", false, {}},
        {R"({"gameSpeed":"Fast"})", false, {}},
        {R"([true,true,false])", false, {}},
        {R"("settings")", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerSettings settings;
        std::string error;
        EXPECT_EQ(FromJson(*engine::Json::Parse(c.text), settings, &error), c.readable);
        EXPECT_EQ(settings, c.read);
        EXPECT_EQ(error.empty(), c.readable) << error;
        if (c.readable) {
            PlayerSettings back;
            ASSERT_TRUE(FromJson(ToJson(settings), back, nullptr));
            EXPECT_EQ(back, settings);
        }
    }
    // An old save without the newer members reads with their defaults, and the motion stays
    // unchosen (the platform's wish serves) until the player picks it.
    EXPECT_EQ(ToJson(PlayerSettings{}).Dump(),
              R"({"sound":true,"vibration":true,"symbols":false,"gameSpeed":"normal"})");
    PlayerSettings chosen;
    chosen.reduceMotion = false;
    EXPECT_EQ(
        ToJson(chosen).Dump(),
        R"({"sound":true,"vibration":true,"symbols":false,"gameSpeed":"normal","reduceMotion":false})");
}

}  // namespace
