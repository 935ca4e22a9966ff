#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Material.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/UIManager.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/components/LiveBoard.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/signals/BonusFlaskSignal.hpp"
#include "game/systems/DeadEndSystem.hpp"
#include "game/systems/HintSystem.hpp"
#include "game/systems/MovingBallsSystem.hpp"
#include "game/ui/GameUIScreen.hpp"
#include "tests/game/LevelSceneFixture.hpp"
#include "tests/game/ShortestMoves.hpp"

namespace {

using leveltest::FewestMovesByBreadthFirst;
using Level = std::vector<std::string>;

constexpr int kLevel = 5;  // past the tutorial and the free reward levels: shown as Level 6

class HintTest : public gametest::LevelSceneFixture {
protected:
    HintSystem& Hints() { return *Zolvan::Bootstrap::GetSystem<HintSystem>(); }
    DeadEndSystem& DeadEnd() { return *Zolvan::Bootstrap::GetSystem<DeadEndSystem>(); }
    Level Puzzles() { return LiveBoard::Of(game().flasks); }

    // Presses the hint and gives the board the frames it needs to settle.
    void PressHint() {
        ASSERT_TRUE(Button("hintButton")->Click());
        Wait(0.7);
    }
    // A hint's mark on a flask: its glass lit behind its balls (the target), or its top ball
    // risen out of its slot (the source), while it is not lifted.
    bool Glowing(size_t flask) {
        auto* coloring = Flask(flask)->gameObject()->GetComponent<FlaskColoringComponent>();
        const engine::MaterialPropertyBlock& block = coloring->glass.front()->propertyBlock();
        EXPECT_FALSE(block.HasColor("_Color")) << "flask " << flask << "'s glass tints its balls";
        // The hint's light is warm; a lifted ball's flask has a cool one of its own.
        const glm::vec4 light = block.GetColor(engine::kFarSideColorProperty, glm::vec4(0.0f));
        if (light.r > light.b) {
            return true;
        }
        FlaskComponent* at = Flask(flask);
        auto* mover = Zolvan::Bootstrap::GetSystem<MovingBallsSystem>();
        return !at->isEmpty() && mover->Selected() != at &&
               at->Peek()->transform()->localPosition().z > at->SlotHeight(at->Count() - 1) + 0.1f;
    }
    std::vector<size_t> GlowingFlasks() {
        std::vector<size_t> lit;
        for (size_t i = 0; i < game().flasks.size(); ++i) {
            if (Glowing(i)) {
                lit.push_back(i);
            }
        }
        return lit;
    }
    bool NoticeShown() {
        return Zolvan::UIManager::GetUIScreen<GameUIScreen>()->deadEndNotice->activeInHierarchy();
    }
    // The analytics events of one name, flushed, in order.
    std::vector<sdk::AnalyticsEvent> Events(const std::string& name) {
        sdk::Analytics::Instance().Flush();
        std::vector<sdk::AnalyticsEvent> found;
        for (const sdk::AnalyticsEvent& event : analyticsSink->events) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    static sdk::AnalyticsParams HintParams(const char* source) {
        return {{"level", int32_t{kLevel + 1}}, {"source", std::string(source)}};
    }
};

// From the board as it stands, however it came about, the hinted move lies on a shortest
// solution: after it, exactly one move fewer is needed.
TEST_F(HintTest, TheHintLiesOnAShortestSolutionOfTheBoardAsItStands) {
    struct Case {
        const char* name;
        Level puzzles;
        std::vector<LevelMove> moves;  // played first
        int bonusFlasks;
        int undos;
        int lifted;  // the flask whose ball hangs when the hint is asked for, or -1
    };
    const Case cases[] = {
        {"a level's start", {"abca", "bcab", "cabc", "", ""}, {}, 0, 0, -1},
        {"moves into it", {"abca", "bcab", "cabc", "", ""}, {{0, 3}, {1, 4}}, 0, 0, -1},
        {"after an undo", {"abca", "bcab", "cabc", "", ""}, {{0, 3}, {1, 4}}, 0, 1, -1},
        {"with a bonus flask", {"aab", "bba", "ba", ""}, {}, 1, 0, -1},
        {"with two bonus flasks", {"dabc", "cdab", "bcda", "abcd", ""}, {{0, 4}}, 2, 0, -1},
        {"a ball lifted elsewhere", {"acbb", "acca", "bcab", "", ""}, {}, 0, 0, 2},
        {"four colours", {"ddab", "cd", "bcda", "abc", "cab", ""}, {}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(kLevel, c.puzzles);
        for (LevelMove move : c.moves) {
            Move(static_cast<size_t>(move.from), static_cast<size_t>(move.to));
        }
        for (int i = 0; i < c.bonusFlasks; ++i) {
            Zolvan::Signals::Get<BonusFlaskSignal>().Dispatch();
            Frames(1);
        }
        for (int i = 0; i < c.undos; ++i) {
            ASSERT_TRUE(Button("undoButton")->Click());
            Wait(1.0);
        }
        if (c.lifted >= 0) {
            TapFlask(static_cast<size_t>(c.lifted));
            Wait(0.5);
        }
        const Level board = Puzzles();
        const int fewest = FewestMovesByBreadthFirst(board);
        ASSERT_GT(fewest, 0);
        PressHint();
        ASSERT_TRUE(Hints().Shown());
        const LevelMove move = Hints().Shown()->move;
        EXPECT_TRUE(Hints().Shown()->optimal);
        ASSERT_TRUE(LevelRules::CanMove(board, move)) << move.from << " to " << move.to;
        Level after = board;
        LevelRules::Move(after, move);
        EXPECT_EQ(FewestMovesByBreadthFirst(after), fewest - 1);
        if (c.lifted >= 0 && c.lifted != move.from) {
            EXPECT_EQ(Zolvan::Bootstrap::GetSystem<MovingBallsSystem>()->Selected(), nullptr)
                << "the ball lifted elsewhere went back";
        }
        // Played as shown, the board is one step nearer its end (a hinted ball already lifted
        // needs only its drop).
        if (c.lifted != move.from) {
            TapFlask(static_cast<size_t>(move.from));
        }
        TapFlask(static_cast<size_t>(move.to));
        Wait(0.7);
        EXPECT_EQ(Puzzles(), after);
        EXPECT_FALSE(Hints().Shown());
        Restart();
    }
}

TEST_F(HintTest, TheFirstHintOfAnAttemptIsFreeAndEachNextOneCostsAVideo) {
    StartLevel(kLevel, {"abca", "bcab", "cabc", "", ""});
    Wait(1.0);
    ASSERT_TRUE(ads->IsRewardedAdReady("flasksort-rewarded"));
    engine::GameObject* videoBadge = Button("hintButton")->transform()->GetChild(2)->gameObject();
    EXPECT_FALSE(videoBadge->activeSelf());
    PressHint();
    ASSERT_TRUE(Hints().Shown());
    EXPECT_FALSE(ads->videoPlaying()) << "the free one needs no video";
    EXPECT_TRUE(videoBadge->activeSelf()) << "the next one does";
    ASSERT_EQ(Events("hint").size(), 1u);
    EXPECT_EQ(Events("hint")[0].params, HintParams("free"));

    LevelMove first = Hints().Shown()->move;
    Move(static_cast<size_t>(first.from), static_cast<size_t>(first.to));
    ASSERT_FALSE(Hints().Shown());
    PressHint();
    EXPECT_TRUE(ads->videoPlaying());
    EXPECT_FALSE(Hints().Shown()) << "not before the video is watched";
    Wait(6.0);
    ASSERT_TRUE(Hints().Shown());
    ASSERT_EQ(Events("hint").size(), 2u);
    EXPECT_EQ(Events("hint")[1].params, HintParams("video"));
    EXPECT_EQ(std::get<std::string>(*LastEvent("video_ads_watch")->Param("placement")), "hint");

    // A video closed half-way, or none to show, gives nothing.
    LevelMove second = Hints().Shown()->move;
    Move(static_cast<size_t>(second.from), static_cast<size_t>(second.to));
    Wait(1.0);
    ASSERT_TRUE(ads->IsRewardedAdReady("flasksort-rewarded"));
    ads->SetRewardOnFinish(false);
    PressHint();
    ads->SetFill(false);  // the video after it never loads
    Wait(6.0);
    EXPECT_FALSE(Hints().Shown());
    ads->SetRewardOnFinish(true);
    PressHint();
    Wait(6.0);
    EXPECT_FALSE(Hints().Shown());
    EXPECT_EQ(Events("hint").size(), 2u);

    // A new attempt has its free hint again.
    Restart();
    EXPECT_EQ(Hints().FreeHintsLeft(), 1);
    PressHint();
    EXPECT_TRUE(Hints().Shown());
}

// Both flasks glow until the next tap; a tap that lifts the hinted ball leaves the target
// glowing for the drop. Anything else that changes the board puts the glow out.
TEST_F(HintTest, TheGlowLastsUntilTheTapsThatFollowIt) {
    const Level puzzles = {"abca", "bcab", "cabc", "", ""};
    struct Case {
        const char* name;
        int taps;  // 1: the hint's source, 2: its source and target, 0: another flask
        bool undo;
        bool bonusFlask;
        std::vector<int> glowingAfter;  // 0: the source, 1: the target
    };
    const Case cases[] = {
        {"the lift", 1, false, false, {1}},
        {"the whole move", 2, false, false, {}},
        {"another flask tapped", 0, false, false, {}},
        {"an undo", 0, true, false, {}},
        {"a bonus flask", 0, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(kLevel, puzzles);
        if (c.undo) {
            Move(0, 3);
        }
        PressHint();
        ASSERT_TRUE(Hints().Shown());
        const LevelMove move = Hints().Shown()->move;
        const size_t ends[] = {static_cast<size_t>(move.from), static_cast<size_t>(move.to)};
        std::vector<size_t> both(std::begin(ends), std::end(ends));
        std::sort(both.begin(), both.end());
        EXPECT_EQ(GlowingFlasks(), both);
        if (c.taps >= 1) {
            TapFlask(ends[0]);
            Wait(0.5);
        }
        if (c.taps == 2) {
            TapFlask(ends[1]);
            Wait(0.7);
        }
        if (c.taps == 0 && !c.undo && !c.bonusFlask) {
            size_t other = 0;
            while (other == ends[0] || other == ends[1] || Flask(other)->isEmpty()) {
                ++other;
            }
            TapFlask(other);
            Wait(0.5);
        }
        if (c.undo) {
            ASSERT_TRUE(Button("undoButton")->Click());
            Wait(1.0);
        }
        if (c.bonusFlask) {
            Zolvan::Signals::Get<BonusFlaskSignal>().Dispatch();
            Frames(1);
        }
        std::vector<size_t> expected;
        for (int end : c.glowingAfter) {
            expected.push_back(ends[end]);
        }
        EXPECT_EQ(GlowingFlasks(), expected);
        EXPECT_EQ(Hints().Shown().has_value(), !expected.empty());
        Restart();
    }
}

TEST_F(HintTest, TheHintComesFromTheThirdLevelOnAndLocksWithTheWin) {
    for (int level : {0, 1, 2}) {
        StartAt(level);
        EXPECT_EQ(Active(Button("hintButton")->gameObject()), level >= 2) << "level " << level;
    }
    StartLevel(kLevel, {"aaa", "bbb", "ab", ""});
    Move(2, 1);
    Move(2, 0);
    Wait(0.3);
    ASSERT_TRUE(game().isBusy) << "the win has begun";
    EXPECT_FALSE(Button("hintButton")->interactable);
    EXPECT_FALSE(Hints().Shown());
}

// A board with no way out: the hint gives nothing and spends nothing, not even a video.
TEST_F(HintTest, ABoardWithNoWayOutGetsNoHintAndCostsNothing) {
    StartLevel(kLevel, {"baa", "bba", "ba"});
    Frames(2);
    ASSERT_TRUE(DeadEnd().Stuck());
    PressHint();
    EXPECT_FALSE(Hints().Shown());
    EXPECT_EQ(Hints().FreeHintsLeft(), 1);
    EXPECT_TRUE(Events("hint").empty());

    // The free hint taken, then into a dead end by hand: the next hint would be a video's, and
    // none is asked for.
    StartLevel(kLevel, {"cbc", "a", "babc", "baac"});
    Wait(1.0);
    PressHint();
    ASSERT_TRUE(Hints().Shown());
    ASSERT_EQ(Hints().FreeHintsLeft(), 0);
    Move(2, 0);
    ASSERT_TRUE(DeadEnd().Stuck());
    PressHint();
    EXPECT_FALSE(Hints().Shown());
    EXPECT_FALSE(ads->videoPlaying());
    sdk::Analytics::Instance().Flush();
    EXPECT_EQ(LastEvent("video_ads_available"), nullptr);
}

// The notice comes when the board has no way out (no legal move, or none that leads to a
// solution), once per such position of an attempt, with "stuck"; never on a winnable board.
TEST_F(HintTest, TheDeadEndNoticeComesOncePerLostPositionAndNeverOnAWinnableBoard) {
    const Level winnable[] = {
        {"abca", "bcab", "cabc", "", ""},
        {"cbc", "a", "babc", "baac"},
        {"aab", "bba", "ba", ""},
    };
    for (const Level& puzzles : winnable) {
        SCOPED_TRACE(::testing::PrintToString(puzzles));
        StartLevel(kLevel, puzzles);
        Frames(2);
        EXPECT_FALSE(DeadEnd().Stuck());
        EXPECT_FALSE(NoticeShown());
    }
    // The largest shipped board, which the search may not finish within its budget.
    const auto& levels = assets->gameConfig()->Levels();
    auto largest = std::max_element(levels.begin(), levels.end(), [](auto* a, auto* b) {
        return a->Puzzles().size() < b->Puzzles().size();
    });
    StartAt(static_cast<int>(largest - levels.begin()));
    Frames(2);
    EXPECT_FALSE(DeadEnd().Stuck());
    EXPECT_TRUE(Events("stuck").empty());

    // Moves, but none that leads anywhere: at once.
    StartLevel(kLevel, {"baa", "bba", "ba"});
    Frames(2);
    EXPECT_TRUE(DeadEnd().Stuck());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Text("deadEndTitle"), "No way out from here");
    ASSERT_EQ(Events("stuck").size(), 1u);
    EXPECT_EQ(Events("stuck")[0].params, (sdk::AnalyticsParams{{"level", int32_t{kLevel + 1}}}));

    // No legal move left, after one move; a lifted ball changes nothing, an undo lifts it.
    StartLevel(kLevel, {"cbc", "a", "babc", "baac"});
    Frames(2);
    Move(2, 0);
    EXPECT_TRUE(DeadEnd().Stuck());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Events("stuck").size(), 2u);
    TapFlask(1);
    Wait(0.5);
    EXPECT_TRUE(NoticeShown());
    TapFlask(1);
    Wait(0.5);
    ASSERT_TRUE(Button("undoButton")->Click());
    Wait(1.0);
    EXPECT_FALSE(DeadEnd().Stuck());
    EXPECT_FALSE(NoticeShown());
    // Back into the same dead end: known, so told once only.
    Move(2, 0);
    EXPECT_TRUE(DeadEnd().Stuck());
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Events("stuck").size(), 2u);
}

// The notice's ways on are real buttons: each does what the HUD's button of its caption does, is
// offered only while that can be done, and takes its tap, so nothing under it is touched.
TEST_F(HintTest, TheDeadEndNoticesButtonsDoWhatTheySayAndTakeTheirTaps) {
    const Level stuckAfterAMove = {"cbc", "a", "babc", "baac"};
    auto shown = [&](const char* name) { return Active(Button(name)->gameObject()); };
    // A finger's tap on the middle of a button, through the UI as any tap.
    auto tap = [&](const char* name) {
        const engine::UIEventSystem::Reach reach = engine::UIEventSystem::FingerReach(Button(name));
        ASSERT_TRUE(reach.point) << name << " " << reach.why;
        TapScreen(*reach.point);
    };
    Level start;  // as the board shows it, in the skin's colours
    auto intoTheDeadEnd = [&] {
        StartLevel(kLevel, stuckAfterAMove);
        Frames(2);
        start = Puzzles();
        Move(2, 0);
        ASSERT_TRUE(NoticeShown());
    };

    // Undo takes the move back, and the ball it moved is the only one that moves.
    intoTheDeadEnd();
    EXPECT_TRUE(shown("deadEndUndoButton"));
    EXPECT_TRUE(shown("deadEndRestartButton"));
    EXPECT_TRUE(shown("deadEndFlaskButton"));
    tap("deadEndUndoButton");
    Wait(1.0);
    EXPECT_EQ(Zolvan::Bootstrap::GetSystem<MovingBallsSystem>()->Selected(), nullptr);
    EXPECT_EQ(Puzzles(), start);
    EXPECT_TRUE(game().moveCommands.empty());
    EXPECT_FALSE(NoticeShown());

    // Restart begins the attempt again.
    intoTheDeadEnd();
    tap("deadEndRestartButton");
    Frames(3);
    EXPECT_EQ(State(), "Game");
    // A new attempt paints the colours anew: the same board up to its colours' names.
    auto named = [](Level board) {
        std::string seen;
        for (std::string& flask : board) {
            for (char& ball : flask) {
                if (seen.find(ball) == std::string::npos) {
                    seen += ball;
                }
                ball = static_cast<char>('a' + seen.find(ball));
            }
        }
        return board;
    };
    EXPECT_EQ(named(Puzzles()), named(start));
    EXPECT_TRUE(game().moveCommands.empty());
    EXPECT_FALSE(NoticeShown());

    // +Flask plays the video and adds the flask, which opens a way out.
    intoTheDeadEnd();
    tap("deadEndFlaskButton");
    EXPECT_TRUE(ads->videoPlaying());
    EXPECT_EQ(Zolvan::Bootstrap::GetSystem<MovingBallsSystem>()->Selected(), nullptr);
    Wait(7.0);
    EXPECT_EQ(game().flasks.size(), start.size() + 1);
    EXPECT_FALSE(NoticeShown());

    // A tap on the card between its buttons reaches no flask either.
    intoTheDeadEnd();
    const engine::Canvas::Rect card = engine::Canvas::ScreenRect(
        Zolvan::UIManager::GetUIScreen<GameUIScreen>()->deadEndNotice->transform());
    TapScreen({card.position.x + card.size.x * 0.5f, card.position.y + 4.0f});
    Wait(0.5);
    EXPECT_EQ(Zolvan::Bootstrap::GetSystem<MovingBallsSystem>()->Selected(), nullptr);
    EXPECT_EQ(game().moveCommands.size(), 2u);

    // No move to take back, no undo; no flask left to add, no +Flask.
    StartLevel(kLevel, {"baa", "bba", "ba"});
    Frames(2);
    ASSERT_TRUE(NoticeShown());
    EXPECT_FALSE(shown("deadEndUndoButton"));
    EXPECT_TRUE(shown("deadEndRestartButton"));
    EXPECT_TRUE(shown("deadEndFlaskButton"));
    Button("bonusFlaskButton")->interactable = false;  // as the last bonus flask leaves it
    Frames(1);
    EXPECT_FALSE(shown("deadEndFlaskButton"));
}

// A level's start proven winnable, as every shipped one is, is known not to be lost without a
// search; a board reached by moves, and any start that is not proven (a board the level never
// had proven, however it was written), is searched as ever, and a dead end on it is told.
TEST_F(HintTest, AProvenStartIsNotSearchedAndEveryOtherBoardIs) {
    const auto& levels = assets->gameConfig()->Levels();
    auto largest = std::max_element(levels.begin(), levels.end(), [](auto* a, auto* b) {
        return a->Puzzles().size() < b->Puzzles().size();
    });
    ASSERT_TRUE((*largest)->ProvenWinnable());
    StartAt(static_cast<int>(largest - levels.begin()));
    Frames(2);
    EXPECT_EQ(DeadEnd().Finder().Searches(), 0u);
    EXPECT_FALSE(DeadEnd().Stuck());
    const LevelMove first = LevelRules::LegalMoves(Puzzles()).front();
    Move(static_cast<size_t>(first.from), static_cast<size_t>(first.to));
    EXPECT_EQ(DeadEnd().Finder().Searches(), 1u) << "the board after a move";
    EXPECT_FALSE(DeadEnd().Stuck());
    // The hint on a proven start searches when it is asked.
    Restart();
    Frames(2);
    EXPECT_EQ(DeadEnd().Finder().Searches(), 0u);
    PressHint();
    EXPECT_TRUE(Hints().Shown());

    // A winnable board taken as proven: its start is not searched, a dead end walked into is told.
    LevelConfig& level = *levels.at(kLevel);
    level.puzzles = {"cbc", "a", "babc", "baac"};
    level.ProveWinnable();
    StartAt(kLevel);
    Frames(2);
    EXPECT_EQ(DeadEnd().Finder().Searches(), 0u);
    EXPECT_FALSE(NoticeShown());
    Move(3, 0);  // the one move that keeps the board winnable: searched
    EXPECT_EQ(DeadEnd().Finder().Searches(), 1u);
    EXPECT_FALSE(DeadEnd().Stuck());
    ASSERT_TRUE(Button("undoButton")->Click());
    Wait(1.0);
    Move(2, 0);
    EXPECT_TRUE(DeadEnd().Stuck());
    EXPECT_TRUE(NoticeShown());

    // An unwinnable board written over the proven level: searched at the start, and told, also
    // after a restart.
    StartLevel(kLevel, {"baa", "bba", "ba"});
    Frames(2);
    EXPECT_EQ(DeadEnd().Finder().Searches(), 1u);
    EXPECT_TRUE(DeadEnd().Stuck());
    EXPECT_TRUE(NoticeShown());
    Restart();
    Frames(2);
    EXPECT_EQ(DeadEnd().Finder().Searches(), 1u);
    EXPECT_TRUE(NoticeShown());
}

}  // namespace
