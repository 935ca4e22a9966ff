#include <gtest/gtest.h>

#include "framework/signals/Signals.hpp"
#include "game/components/LiveBoard.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/PackedFlask.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

using Level = std::vector<std::string>;

uint16_t Pack(const std::string& flask) {
    uint16_t packed = 0;
    for (char ball : flask) {
        packed = PackedFlask::Pushed(packed, ball - 'a' + 1);
    }
    return packed;
}

class LevelRulesTest : public ::testing::Test {
protected:
    void SetUp() override { Zolvan::Signals::Clear(); }
    void TearDown() override { Zolvan::Signals::Clear(); }

    FlaskComponent* Flask(const std::string& balls) {
        FlaskComponent* flask = gametest::MakeFlask();
        gametest::Fill(flask, balls);
        return flask;
    }

    engine::World world;
};

// The one rule, as the game plays it on the live board, as the level tools read it on strings,
// and as the solver's packed words have it: all three must agree on every case.
TEST_F(LevelRulesTest, TheMoveRuleIsTheSameOnStringsPackedFlasksAndTheLiveBoard) {
    struct Case {
        std::string from;
        std::string to;
        bool allowed;
    };
    const Case cases[] = {
        {"a", "", true},         // into an empty flask
        {"aa", "", true},        //
        {"ab", "b", true},       // onto its own colour
        {"b", "abb", true},      // onto its own colour on top of another
        {"b", "bbb", true},      // the last free slot
        {"ab", "a", false},      // onto another colour
        {"b", "abba", false},    // onto another colour, full
        {"a", "bbba", false},    // full, though its top matches
        {"a", "aaaa", false},    // complete
        {"ba", "cbaa", false},   // full
        {"cab", "cbab", false},  // full, the top matches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        EXPECT_EQ(LevelRules::CanMove({c.from, c.to}, {0, 1}), c.allowed);

        int ball = c.from.back() - 'a' + 1;
        EXPECT_EQ(PackedFlask::MayTake(Pack(c.to), ball), c.allowed);
        EXPECT_EQ(PackedFlask::Count(Pack(c.to)), static_cast<int>(c.to.size()));
        EXPECT_EQ(PackedFlask::Top(Pack(c.from)), ball);
        EXPECT_EQ(PackedFlask::Popped(Pack(c.from)), Pack(c.from.substr(0, c.from.size() - 1)));
        if (c.allowed) {
            EXPECT_EQ(PackedFlask::Pushed(Pack(c.to), ball), Pack(c.to + c.from.back()));
        }

        FlaskComponent* source = Flask(c.from);
        FlaskComponent* target = Flask(c.to);
        EXPECT_EQ(LiveBoard::MayDrop(*source->Peek(), *target), c.allowed);
    }
}

TEST_F(LevelRulesTest, AFlaskStillMarkedCompleteTakesNothingUntilItsStateCatchesUp) {
    FlaskComponent* flask = Flask("aaa");
    FlaskComponent* other = Flask("a");
    flask->Push(other->Pop());
    gametest::Wait(world, 1.0);
    ASSERT_TRUE(flask->IsFinished());
    // Lifting the top off and dropping it elsewhere leaves room at once, but the flask reads
    // as complete until its re-evaluation has run.
    other->Push(flask->Pop());
    EXPECT_TRUE(flask->IsFinished());
    EXPECT_FALSE(LiveBoard::MayDrop(*other->Peek(), *flask));
    gametest::Wait(world, 1.0);
    EXPECT_TRUE(LiveBoard::MayDrop(*other->Peek(), *flask));
}

TEST_F(LevelRulesTest, MovesAreCheckedAgainstTheBoard) {
    const Level board = {"ab", "", "b", "aaab"};
    EXPECT_FALSE(LevelRules::CanMove(board, {0, 0})) << "the same flask";
    EXPECT_FALSE(LevelRules::CanMove(board, {1, 0})) << "an empty source";
    EXPECT_FALSE(LevelRules::CanMove(board, {0, 4})) << "no such flask";
    EXPECT_FALSE(LevelRules::CanMove(board, {-1, 0})) << "no such flask";
    std::vector<LevelMove> expected = {{0, 1}, {0, 2}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}};
    EXPECT_EQ(LevelRules::LegalMoves(board), expected);
    EXPECT_TRUE(LevelRules::AnyLegalMove(board));
    EXPECT_FALSE(LevelRules::AnyLegalMove({"aabb", "bbaa"})) << "full flasks, nothing moves";
    EXPECT_FALSE(LevelRules::AnyLegalMove({"aaaa", "bbbb", "cccc"}));

    Level played = board;
    LevelRules::Move(played, {3, 0});
    EXPECT_EQ(played, (Level{"abb", "", "b", "aaa"}));
}

TEST_F(LevelRulesTest, TheLiveBoardReadsAsLevelStringsByColourSlot) {
    // Colour slots past the level's letters read on (slot 12 is 'm'), whatever the skin shows.
    std::vector<FlaskComponent*> flasks = {Flask("aab"), Flask(""), Flask("ba")};
    flasks[2]->Push(gametest::MakeBall(12));
    EXPECT_EQ(LiveBoard::Of(flasks), (Level{"aab", "", "bam"}));
    EXPECT_EQ(LevelRules::BoardOf(std::vector<std::vector<int>>{{2, 0}, {}}), (Level{"ca", ""}));
}

}  // namespace
