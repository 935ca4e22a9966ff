// The offer of the colour symbols on the first board of many colours, played through the line
// protocol: made once, whatever the answer, and only to a player who could use it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/configs/LevelConfig.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/systems/SymbolsOfferSystem.hpp"
#include "tests/app/SessionFixture.hpp"

namespace {

using apptest::IsOk;
using apptest::Session;
using engine::Json;
namespace fs = std::filesystem;

// The first shipped level (0-based) with at least, or fewer than, the colours that bring the offer.
int FirstShippedLevel(bool many) {
    return apptest::FirstShippedLevel(
        0,
        [many](const Board& board) {
            return (LevelRules::CountColours(board).size() >= SymbolsOfferSystem::kManyColours) ==
                   many;
        },
        many ? "of many colours" : "of few colours");
}

std::string Record(int level) {
    return R"({"level":)" + std::to_string(level) + R"(,"currency":{"money":40,"lastMoney":40}})";
}

class SymbolsOffer : public Session {
protected:
    bool Offered() {
        const Json state = Send("state");
        const Json* buttons = state.Find("buttons");
        if (!buttons) {
            return false;
        }
        const auto& items = buttons->items();
        return std::any_of(items.begin(), items.end(), [](const Json& button) {
            return button.Find("name")->AsString() == "symbolsOfferTurnOnButton";
        });
    }
    bool Symbols() { return Send("state").Find("settings")->Find("symbols")->AsBool(); }
    void Restart() {
        ASSERT_TRUE(IsOk(Send("press restartButton")));
        Send("frames 3");
    }
    // A later run on the same data.
    void StartAgain() {
        session.reset();
        host.reset();
        Start();
        Send("frames 2");
    }
};

TEST_F(SymbolsOffer, TurnOnSwitchesTheSymbolsOnAndTheOfferIsNotMadeAgain) {
    const int many = FirstShippedLevel(true);
    ASSERT_GE(many, 0);
    SavePlayer(Record(many));
    Start();
    Send("frames 2");
    ASSERT_TRUE(Offered());
    EXPECT_EQ(*Send("state").Find("texts")->Find("symbolsOfferText"),
              Json::String("Many colours: show a shape on every ball?"));
    ASSERT_TRUE(IsOk(Send("press symbolsOfferTurnOnButton")));
    Send("frames 1");
    EXPECT_TRUE(Symbols());
    EXPECT_FALSE(Offered());
    // Off again in the settings: the offer, made, is not made again, this run or the next.
    Send("press settingsButton");
    Send("press symbolsToggle");
    Send("press settingsCloseButton");
    ASSERT_FALSE(Symbols());
    Restart();
    EXPECT_FALSE(Offered());
    StartAgain();
    EXPECT_FALSE(Offered());
}

TEST_F(SymbolsOffer, NotNowOrAFirstMovePutsTheOfferAwayForGood) {
    const int many = FirstShippedLevel(true);
    ASSERT_GE(many, 0);
    for (const char* answer : {"press symbolsOfferCloseButton", "tap flask 0"}) {
        SCOPED_TRACE(answer);
        session.reset();
        host.reset();
        fs::remove_all(dir);
        fs::create_directories(dir);
        SavePlayer(Record(many));
        Start();
        Send("frames 2");
        ASSERT_TRUE(Offered());
        ASSERT_TRUE(IsOk(Send(answer)));
        Send("wait 0.5");
        EXPECT_FALSE(Offered());
        EXPECT_FALSE(Symbols());
        Restart();
        EXPECT_FALSE(Offered());
        StartAgain();
        EXPECT_FALSE(Offered());
    }
}

// A board of fewer colours does not ask, nor spends the offer; a player with the symbols on is
// not asked either.
TEST_F(SymbolsOffer, IsMadeOnlyOnABoardOfManyColoursToAPlayerWithoutTheSymbols) {
    const int few = FirstShippedLevel(false);
    const int many = FirstShippedLevel(true);
    ASSERT_GE(few, 0);
    ASSERT_GE(many, 0);
    SavePlayer(Record(few));
    Start();
    Send("frames 2");
    EXPECT_FALSE(Offered());
    session.reset();
    host.reset();
    {
        auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->Get(SymbolsOfferSystem::kOfferedKey));
        ASSERT_TRUE(store->Set("saveKey", Record(many)));
        ASSERT_TRUE(store->Set("settings", R"({"sound":true,"vibration":true,"symbols":true})"));
    }
    Start();
    Send("frames 2");
    EXPECT_TRUE(Symbols());
    EXPECT_FALSE(Offered());
}

}  // namespace
