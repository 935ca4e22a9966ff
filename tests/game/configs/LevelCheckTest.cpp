/*
 * Checks how a game config collects its levels and how it reports levels with wrong ball counts.
 * Find is given levels in a jumbled order and the resulting names are compared; Check writes its
 * findings to the log, which a recorder captures for the tests to read line by line. The recorder
 * has to be in place before Check runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/GameConfig.hpp"
#include "game/configs/LevelConfig.hpp"
#include "tests/game/GameTestSupport.hpp"

using gametest::NamesOf;

TEST(GameConfigFind, OrdersLevelsByTheFirstNumberInTheirNames) {
    engine::World world;
    // Sorting as plain text would put "Level 10" before "Level 2"; the numbers must be compared as
    // 1, 2, 10.
    LevelConfig ten("Level 10"), two("Level 2"), one("Level 1");
    Zolvan::GameConfig config;
    config.Find({&ten, &two, &one});
    EXPECT_EQ(NamesOf(config), (std::vector<std::string>{"Level 1", "Level 2", "Level 10"}));
}

TEST(GameConfigFind, KeepsCollectionOrderForEqualNumbersAndPutsUnnumberedLast) {
    engine::World world;
    // The first number counts: "Hard 3 v12" sorts as 3, level with "Level 3" and behind it as it
    // was given later. "007" reads as 7.
    LevelConfig later("Level 3"), hard("Hard 3 v12"), bonus("Bonus"), first("Level 007");
    Zolvan::GameConfig config;
    // Already in the list and handed to Find again, yet it appears once in the result.
    config.levels = {&bonus};
    config.Find({&later, &bonus, &hard, &first});
    EXPECT_EQ(NamesOf(config),
              (std::vector<std::string>{"Level 3", "Hard 3 v12", "Level 007", "Bonus"}));
}

TEST(GameConfigCheck, NamesTheLevelAndColourOfEveryWrongCount) {
    engine::World world;
    engine::ScopedLogRecorder log;
    LevelConfig good("Level 1", {"abab", "baba", ""});
    // Five balls of a and four of b, so a alone is reported.
    LevelConfig bad("Level 2", {"aaaa", "abbb", "b", ""});
    // Two of each colour, so both are wrong; b is reported first, as it is met first in "ba".
    LevelConfig twoWrong("Level 3", {"ba", "ab"});
    Zolvan::GameConfig config;
    config.levels = {&good, &bad, &twoWrong};
    config.Check();

    ASSERT_EQ(log.sink().lines.size(), 4u);
    using engine::LogLevel;
    EXPECT_EQ(log.sink().lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.sink().lines[0].message, "Level 2 has more or less than 4 items of type a");
    EXPECT_EQ(log.sink().lines[1].message, "Level 3 has more or less than 4 items of type b");
    EXPECT_EQ(log.sink().lines[2].message, "Level 3 has more or less than 4 items of type a");
    // The closing line comes after the errors too, so it does not tell that the check passed.
    EXPECT_EQ(log.sink().lines[3].level, LogLevel::Info);
    EXPECT_EQ(log.sink().lines[3].message, "All levels has been properly set up");
}

TEST(GameConfigCheck, ReportsNothingButTheClosingLineForGoodLevels) {
    engine::World world;
    engine::ScopedLogRecorder log;
    LevelConfig good("Level 1", {"abab", "baba", "", ""});
    Zolvan::GameConfig config;
    config.levels = {&good};
    config.Check();
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_EQ(log.sink().lines[0].message, "All levels has been properly set up");
}

TEST(GameConfigCheck, ReportsAnEmptyCatalogue) {
    engine::World world;
    engine::ScopedLogRecorder log;
    Zolvan::GameConfig config;
    config.Check();
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_EQ(log.sink().lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.sink().lines[0].message, "No levels found");
}
