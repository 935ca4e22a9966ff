/*
 * Starts the level scene at indices around the end of the catalogue and checks which level config
 * ends up being played. An index inside the catalogue plays that very level, while one past it
 * plays a level drawn from a range that ends with the last one. The caption, the log line and the
 * level_start event keep the player's own number either way. Stored levels count from zero and
 * shown ones from one, hence the + 1 in the expectations.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "framework/Bootstrap.hpp"
#include "game/content/StringTables.hpp"
#include "game/systems/LevelLoadingSystem.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

class LevelLoadingTest : public gametest::LevelSceneFixture {
protected:
    int Catalogue() { return static_cast<int>(assets->gameConfig()->Levels().size()); }
    // The catalogue index of the level being played.
    int Played() {
        const std::vector<LevelConfig*>& levels = assets->gameConfig()->Levels();
        // The config is looked up by pointer. One that is not in the catalogue yields the
        // catalogue's size, which the upper bound checks in the tests reject.
        return static_cast<int>(std::find(levels.begin(), levels.end(), game().levelConfig) -
                                levels.begin());
    }
    // The lower bound is inclusive; the upper one is the catalogue's size, exclusive.
    static constexpr int kFirstOfRange = 30;  // as the scene sets it
};

// Offsets from the catalogue's size: -1 is its last level, the rest lie past it.
class LevelPastTheCatalogueTest : public LevelLoadingTest,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(LevelPastTheCatalogueTest, TheLevelComesFromTheRangeAndTheCaptionKeepsThePlayersNumber) {
    // With 100 levels, an offset of -1 gives index 99, shown as "Level 100", and 0 gives index
    // 100, the first that needs a draw.
    const int level = Catalogue() + GetParam();
    StartAt(level);
    const std::string number = std::to_string(level + 1);
    // The caption groups the digits as the language does ("Level 1,208").
    EXPECT_EQ(Text("levelText"), "Level " + game::GroupedNumber("en", level + 1));
    // The log writes the digits ungrouped, unlike the caption, so it needs its own number string.
    const std::string drawnLine = "Level " + number + ". The real level is ";
    if (level < Catalogue()) {
        EXPECT_EQ(Played(), level);
        for (const auto& line : log.sink().lines) {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the line has this prefix.
            EXPECT_NE(line.message.rfind(drawnLine, 0), 0u) << line.message;
        }
    } else {
        EXPECT_GE(Played(), kFirstOfRange);
        EXPECT_LT(Played(), Catalogue());
        EXPECT_TRUE(
            log.sink().Contains(engine::LogLevel::Info, drawnLine + std::to_string(Played() + 1)));
    }
    // Reported with the player's own number, and flushed at once: the sink holds only what a
    // flush wrote.
    const sdk::AnalyticsEvent* start = LastEvent("level_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(std::get<int32_t>(*start->Param("level")), level + 1);
    EXPECT_EQ(start->params.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPastTheCatalogueTest, ::testing::Values(-1, 0, 7, 880),
                         [](const ::testing::TestParamInfo<int>& c) {
                             // Test names cannot hold a minus sign, so the sign is spelled out.
                             return c.param < 0 ? "catalogueMinus" + std::to_string(-c.param)
                                                : "cataloguePlus" + std::to_string(c.param);
                         });

TEST_F(LevelLoadingTest, EveryAttemptPastTheCatalogueDrawsAnew) {
    StartAt(Catalogue() + 2);
    std::set<int> drawn;
    for (int attempt = 0; attempt < 12; ++attempt) {
        int played = Played();
        ASSERT_GE(played, kFirstOfRange);
        ASSERT_LT(played, Catalogue());
        // Draws may repeat, so the set only has to hold more than one value after twelve attempts.
        drawn.insert(played);
        Restart();
        ASSERT_EQ(player().level, Catalogue() + 2);
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(LevelLoadingTest, ARangeOfOnlyTheLastLevelAlwaysPlaysIt) {
    StartAt(Catalogue() + 3);
    auto* loading = Zolvan::Bootstrap::GetSystem<LevelLoadingSystem>();
    ASSERT_NE(loading, nullptr);
    // The range now holds a single index, so the draw has one possible outcome however often it
    // runs.
    loading->firstIndexOfRange = Catalogue() - 1;
    for (int load = 0; load < 8; ++load) {
        // Running the system's init again repeats the load in place, without a scene restart.
        loading->OnInit();
        EXPECT_EQ(game().levelConfig, assets->gameConfig()->Levels().back());
    }
    EXPECT_TRUE(log.sink().Contains(engine::LogLevel::Info,
                                    "Level " + std::to_string(Catalogue() + 4) +
                                        ". The real level is " + std::to_string(Catalogue())));
}

}  // namespace
