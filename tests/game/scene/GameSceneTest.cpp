/*
 * Plays the game scene from start-up through taps, button clicks and waited time, then checks what
 * a player or an observer would notice: captions, active objects, the board, haptics, analytics
 * events and the stored save. A test that needs a later level hands a PlayerData to Save before
 * Start, since the scene reads its progress while starting. Game time passes through Frames and
 * Wait, so each expectation depends on how much was waited before it. Levels count from zero in
 * the player data and from one in captions and events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Text.hpp"
#include "framework/UIManager.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/LevelSolver.hpp"
#include "game/ui/TutorialUIScreen.hpp"
#include "tests/game/SceneFixture.hpp"

namespace {

class GameSceneTest : public gametest::SceneFixture {
protected:
    static bool Active(engine::GameObject* object) { return object->activeInHierarchy(); }

    std::string Text(const std::string& name) {
        for (engine::Text* text : world.FindObjectsOfType<engine::Text>(true)) {
            if (text->gameObject()->name() == name) {
                return text->text;
            }
        }
        return "<none>";
    }
};

TEST_F(GameSceneTest, ANewPlayerStartsTheFirstLevelWithTheTutorialAndNoButtons) {
    Start();
    EXPECT_EQ(State(), "Game");
    // Level 0 in the data is "Level 1" in the caption and 1 in the level_start event below.
    EXPECT_EQ(player().level, 0);
    EXPECT_EQ(Text("levelText"), "Level 1");
    for (const char* name : {"restartButton", "undoButton", "bonusFlaskButton", "shopButton"}) {
        EXPECT_FALSE(Active(Button(name)->gameObject())) << name;
    }
    auto* tutorial = Zolvan::UIManager::GetUIScreen<TutorialUIScreen>();
    EXPECT_TRUE(Active(tutorial->tutorials[0]));
    EXPECT_TRUE(Active(tutorial->advices[0]));
    EXPECT_FALSE(Active(tutorial->advices[1]));
    const sdk::AnalyticsEvent* start = LastEvent("level_start");
    ASSERT_NE(start, nullptr);
    // std::get throws when the parameter holds another type, so this checks that the level is sent
    // as an int32_t as well as its value.
    EXPECT_EQ(std::get<int32_t>(*start->Param("level")), 1);
    // The first-level skins are in place for a new player.
    EXPECT_EQ(player().selectedSkins->size(), 3u);

    // One tap is enough to move the tutorial on: the first advice goes and the second takes its
    // place.
    TapFlask(0);
    EXPECT_FALSE(Active(tutorial->advices[0]));
    EXPECT_TRUE(Active(tutorial->advices[1]));
}

// The renderer refuses a font without a glyph for any printable ASCII character (space to
// tilde); that is enough only while every text the game shows is written in them: the captions
// it builds and those it writes in play, through a level won and its reward screen.
TEST_F(GameSceneTest, EveryTextTheGameShowsIsPrintableAsciiWhichEveryFontMustDraw) {
    // Counts the texts looked at over both passes, so a text present in both counts twice. Without
    // the minimum at the end, a search that found nothing would pass.
    size_t texts = 0;
    auto check = [&](const char* when) {
        for (engine::Text* text : world.FindObjectsOfType<engine::Text>(true)) {
            ++texts;
            for (char c : text->text) {
                // The newline (0x0A) lies below the printable range and needs its own allowance. A
                // byte of a multi-byte UTF-8 character fails whether char is signed (negative) or
                // unsigned (above 0x7E).
                EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E))
                    << when << ": " << text->gameObject()->name() << " \"" << text->text << "\"";
            }
        }
    };
    Start();
    check("at the start");
    PlayToTheEnd();
    // Gives the win time to play out, so the second pass reads more than the board's captions
    // again.
    Frames(200);
    check("on the reward screen");
    EXPECT_GT(texts, 50u);
}

TEST_F(GameSceneTest, TheFirstLevelIsWonByTapsAndTheRewardStateFollows) {
    Start();
    PlayToTheEnd();
    // Within the completion delay and a few frames of the last drop the win begins.
    for (int i = 0; i < 60 && !game().isBusy; ++i) {
        Frames(1);
    }
    // The checks below read the win while it is in progress, so they mean nothing unless it has
    // begun.
    ASSERT_TRUE(game().isBusy) << "the win did not begin";
    auto* first = game().flasks[0]->gameObject()->GetComponent<engine::Animator>();
    auto* second = game().flasks[1]->gameObject()->GetComponent<engine::Animator>();
    EXPECT_TRUE(first->GetBool("Dance"));
    // The first two flasks get different Blend values, 0 and 1, so they do not dance alike.
    EXPECT_EQ(first->GetFloat("Blend"), 0.0f);
    EXPECT_EQ(second->GetFloat("Blend"), 1.0f);
    ASSERT_FALSE(haptics->played.empty());
    EXPECT_EQ(haptics->played.back(),
              (sdk::RecordingHaptics::Played{sdk::HapticPreset::Success, false}));
    // Read on both sides of the wait, the state shows that the reward follows the win after a
    // delay and does not replace the game at once.
    EXPECT_EQ(State(), "Game");
    Wait(2.0);
    EXPECT_EQ(State(), "Next_v2");
}

TEST_F(GameSceneTest, RestartReportsTheAttemptSavesTheRecordAndStartsAgain) {
    Zolvan::PlayerData saved;
    saved.level = 5;
    saved.currency.money = 120;
    Save(saved);
    Start();
    EXPECT_EQ(Text("levelText"), "Level 6");
    // The fraction is there on purpose: the event must report 12 whole seconds, where rounding
    // would give 13.
    Wait(12.7);
    Button("restartButton")->Click();
    const sdk::AnalyticsEvent* finish = LastEvent("level_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(std::get<int32_t>(*finish->Param("level")), 6);
    EXPECT_EQ(std::get<std::string>(*finish->Param("result")), "restart");
    EXPECT_EQ(std::get<int32_t>(*finish->Param("time")), 12);
    std::string stored = world.prefs().Get("saveKey").value_or("");
    // The save is compared as text, so this fixes the order of the first fields as well as their
    // values. The level is still 5, because a restart does not advance the player.
    EXPECT_THAT(stored, ::testing::StartsWith("{\"level\":5,\"isFiveStars\":false,"));
    EXPECT_THAT(stored, ::testing::HasSubstr("\"currency\":{\"money\":120,"));
    Frames(2);  // the reload after the frame, then the next start-up
    EXPECT_EQ(State(), "Game");
    std::vector<std::string> names = EventNames();
    // One level_start comes from Start and the second from the reload.
    EXPECT_EQ(std::count(names.begin(), names.end(), "level_start"), 2);
    EXPECT_EQ(player().level, 5);
}

TEST_F(GameSceneTest, UndoRestoresTheBoardUntilItsLimit) {
    Zolvan::PlayerData saved;
    saved.level = 4;
    Save(saved);
    Start();
    engine::Button* undo = Button("undoButton");
    // The badge counts down; the caption beside it stays.
    auto child = [&](const std::string& name) -> std::string {
        // Looks only below the undo button, so a text of the same name elsewhere in the scene
        // cannot be picked up.
        std::vector<engine::Text*> texts;
        undo->gameObject()->GetComponentsInChildren(texts);
        for (engine::Text* text : texts) {
            if (text->gameObject()->name() == name) {
                return text->text;
            }
        }
        return "<none>";
    };
    auto count = [&] { return child("count"); };
    LevelSolver solver;
    SolveResult result = solver.Solve(game().levelConfig->Puzzles());
    // The solver supplies a move that is legal on the opening board. front() needs a solution with
    // at least one move.
    const LevelMove move = result.solution.front();
    std::vector<std::vector<int>> before = Board();
    // Each undo brings back the opening board, so the same move is legal again in the next round.
    // The badge reads 4 after round 1 and 0 after round 5.
    for (int round = 1; round <= 5; ++round) {
        TapFlask(static_cast<size_t>(move.from));
        TapFlask(static_cast<size_t>(move.to));
        Wait(0.6);
        // Without this, a move that never happened would let the comparison after the undo pass.
        ASSERT_NE(Board(), before);
        undo->Click();
        Wait(1.0);
        EXPECT_EQ(Board(), before) << "round " << round;
        EXPECT_TRUE(game().moveCommands.empty());
        EXPECT_EQ(count(), std::to_string(5 - round));
        EXPECT_EQ(child("Label"), "Undo");
    }
    EXPECT_FALSE(undo->interactable);
    // One lift alone cannot be undone and uses up nothing.
    TapFlask(static_cast<size_t>(move.from));
    Wait(0.3);
    EXPECT_FALSE(undo->Click());
}

TEST_F(GameSceneTest, TheBonusFlaskNeedsAWatchedVideo) {
    Zolvan::PlayerData saved;
    saved.level = 3;
    Save(saved);
    Start();
    size_t flasks = game().flasks.size();
    engine::Button* bonus = Button("bonusFlaskButton");

    // With no video to be had, the click must leave the board alone and still report the request
    // with its placement.
    ads->SetFill(false);
    Wait(1.0);
    bonus->Click();
    EXPECT_EQ(game().flasks.size(), flasks);
    sdk::Analytics::Instance().Flush();
    const sdk::AnalyticsEvent* asked = LastEvent("video_ads_available");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(std::get<std::string>(*asked->Param("result")), "not_available");
    EXPECT_EQ(std::get<std::string>(*asked->Param("placement")), "bonus_flask");

    ads->SetFill(true);
    Wait(70.0);  // the retries after the failed loads bring a video in
    for (int granted = 1; granted <= 3; ++granted) {
        // A click without a loaded video would add nothing, so readiness is asserted before each
        // one. The wait that ends a round gives the next video time to load.
        ASSERT_TRUE(ads->IsRewardedAdReady("flasksort-rewarded")) << granted;
        bonus->Click();
        Wait(7.0);  // the video plays to its end
        EXPECT_EQ(game().flasks.size(), flasks + static_cast<size_t>(granted));
        Wait(1.0);
    }
    // Three flasks have been granted, and the button takes no more presses.
    EXPECT_FALSE(bonus->interactable);
    sdk::Analytics::Instance().Flush();
    EXPECT_EQ(std::get<std::string>(*LastEvent("video_ads_watch")->Param("result")), "watched");
    EXPECT_EQ(std::get<std::string>(*LastEvent("video_ads_started")->Param("placement")),
              "bonus_flask");
}

TEST_F(GameSceneTest, ABonusFlaskVideoWatchedPastARestartGivesTheNewAttemptNothing) {
    Zolvan::PlayerData saved;
    saved.level = 3;
    Save(saved);
    Start();
    size_t flasks = game().flasks.size();
    Wait(1.0);
    ASSERT_TRUE(ads->IsRewardedAdReady("flasksort-rewarded"));
    Button("bonusFlaskButton")->Click();
    Wait(1.0);
    // The restart comes one second into the video, so the attempt that asked for the flask is gone
    // when the reward arrives. The flask count must then equal the one taken before the click.
    ASSERT_TRUE(Button("restartButton")->Click());
    Wait(7.0);  // the video plays to its end and rewards the attempt that asked for it
    sdk::Analytics::Instance().Flush();
    EXPECT_EQ(std::get<std::string>(*LastEvent("video_ads_watch")->Param("result")), "watched");
    EXPECT_EQ(std::get<std::string>(*LastEvent("level_finish")->Param("result")), "restart");
    EXPECT_EQ(game().flasks.size(), flasks);
}

}  // namespace
