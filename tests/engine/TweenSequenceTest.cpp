/*
 * Builds tween sequences on transforms, ticks the world by known amounts and compares positions
 * and the order of callbacks with a timeline worked out by hand. Append puts a part after what is
 * there, Join runs it beside the last appended part, and Insert places it at a given time. The
 * callbacks write into one log kept by the fixture, so a single comparison checks both which of
 * them ran and in what order. Several tests move a ball under a shifted and scaled flask, which
 * makes a mix-up of world and local space visible in the numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.hpp"
#include "engine/core/Log.hpp"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using enginetest::ExpectNear;
using enginetest::kQuarter;

class Sequences : public enginetest::TweenFixture {
protected:
    // A flask at (5, 0, 0), twice the size, so its local space differs from the world's.
    engine::Transform* NewFlask() {
        engine::Transform* flask = NewObject("flask", {5, 0, 0});
        flask->SetLocalScale(glm::vec3(2));
        return flask;
    }
    std::vector<std::string> log;
    // The callback holds its own copy of the text but reaches the log through this, so it must not
    // run after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

// The drop of a ball: it is carried in world space, and the fall into the flask is measured in
// the flask's space from wherever the carry left it, although the ball changed parents when the
// sequence was built.
TEST_F(Sequences, EachPartTakesItsStartWhenItBegins) {
    engine::Transform* ball = NewObject("ball", {0, 0, 0});
    engine::Transform* flask = NewFlask();
    Tweens()
        .CreateSequence()
        .Append(Tweens().Move(ball, {5, 2, 0}, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens().LocalMove(ball, {0, 0, 0}, 1.0f).SetEase(Ease::Linear));
    // The flag keeps the ball where it is in the world, so its local position becomes (-2.5, 0,
    // 0). A fall that took its start here, and not when it begins, would set out from the wrong
    // place.
    ball->SetParent(flask, true);
    world.Tick(0.5f);
    ExpectNear(ball->position(), {2.5f, 1, 0});
    world.Tick(0.5f);
    ExpectNear(ball->position(), {5, 2, 0});
    // The same point in the flask's space: (5 - 5) / 2 = 0 and 2 / 2 = 1. The fall starts from
    // this y of 1 and is at 0.5 half a second later.
    ExpectNear(ball->localPosition(), {0, 1, 0});
    world.Tick(0.5f);
    ExpectNear(ball->localPosition(), {0, 0.5f, 0});
    world.Tick(0.5f);
    EXPECT_EQ(ball->localPosition(), glm::vec3(0));
}

TEST_F(Sequences, OneLargeStepStillRunsThePartsInOrder) {
    engine::Transform* ball = NewObject("ball");
    engine::Transform* flask = NewFlask();
    Tweens()
        .CreateSequence()
        .Append(Tweens().Move(ball, {5, 2, 0}, 1.0f))
        .Append(Tweens().LocalMoveY(ball, 0.25f, 1.0f));
    ball->SetParent(flask, true);
    // Five seconds cover the whole two-second timeline in one update. The carry must still be
    // applied first: it alone brings x to 5, and the second part then sets only y, where local
    // 0.25 is 0.25 * 2 = 0.5 in the world.
    world.Tick(5.0f);
    ExpectNear(ball->position(), {5, 0.5f, 0});
}

TEST_F(Sequences, JoinRunsWithTheLastAppendedPartAndAppendWaitsForAll) {
    engine::Transform* a = NewObject("a");
    engine::Transform* b = NewObject("b");
    engine::Transform* c = NewObject("c");
    Sequence sequence = Tweens().CreateSequence();
    // The timeline: a runs from 0 to 1, b from 0 to 2, the callback comes at 2, c runs from 2 to 3
    // and the interval from 3 to 3.5. The callback waits for b, the longer of the joined parts.
    sequence.Append(Tweens().MoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("a")))
        .Join(Tweens().MoveX(b, 2.0f, 2.0f).SetEase(Ease::Linear).OnComplete(Note("b")))
        .AppendCallback(Note("callback"))
        .Append(Tweens().MoveX(c, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("c")))
        .AppendInterval(0.5f)
        .OnComplete(Note("sequence"));
    world.Tick(0.5f);
    EXPECT_NEAR(a->position().x, 0.5f, 1e-5f);
    // A quarter of the way to 2, since b takes two seconds.
    EXPECT_NEAR(b->position().x, 0.5f, 1e-5f);
    EXPECT_EQ(c->position().x, 0.0f);
    Run(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "callback"}));
    EXPECT_EQ(c->position().x, 0.0f);
    world.Tick(0.5f);
    EXPECT_NEAR(c->position().x, 0.5f, 1e-5f);
    world.Tick(0.5f);
    EXPECT_EQ(c->position().x, 1.0f);
    EXPECT_TRUE(sequence.IsActive());  // the interval still runs
    world.Tick(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "callback", "c", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, InsertAndPartDelaysPlaceTweensOnTheTimeline) {
    engine::Transform* a = NewObject("a");
    engine::Transform* b = NewObject("b");
    Tweens()
        .CreateSequence()
        .Append(Tweens().MoveX(a, 1.0f, 1.0f).SetDelay(0.5f).OnComplete(Note("a")))
        .Insert(0.25f, Tweens().MoveX(b, 1.0f, 0.5f).OnComplete(Note("b")));
    world.Tick(kQuarter);
    EXPECT_EQ(a->position().x, 0.0f);
    Run(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    Run(0.75f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a->position().x, 1.0f);
}

TEST_F(Sequences, KillWithCompleteFinishesEveryRemainingPartInOrder) {
    engine::Transform* ball = NewObject("ball");
    engine::Transform* flask = NewFlask();
    Sequence drop =
        Tweens()
            .CreateSequence()
            .Append(Tweens().Move(ball, {5, 2, 0}, 1.0f).OnComplete(Note("carry")))
            .AppendCallback(Note("callback"))
            .Append(Tweens().LocalMove(ball, {0, 0.5f, 0}, 1.0f).OnComplete(Note("fall")));
    drop.OnComplete(Note("drop"));
    ball->SetParent(flask, true);
    world.Tick(kQuarter);
    drop.Kill(true);
    // Only a quarter of the carry had played. Completing still goes through the callback and the
    // fall in timeline order, and the sequence's own callback comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"carry", "callback", "fall", "drop"}));
    // The fall ends at local (0, 0.5, 0), which is 5 + 0 * 2 = 5 and 0.5 * 2 = 1 in the world.
    ExpectNear(ball->position(), {5, 1, 0});
    EXPECT_FALSE(drop.IsActive());
}

TEST_F(Sequences, KillingATargetEndsTheWholeSequenceItIsIn) {
    engine::Transform* ball = NewObject("ball");
    engine::Transform* strip = NewObject("strip");
    Tween part = Tweens().MoveX(ball, 2.0f, 1.0f);
    Sequence swipe =
        Tweens().CreateSequence().Append(Tweens().MoveX(strip, -3.0f, 1.0f)).Join(part);
    world.Tick(kQuarter);
    EXPECT_TRUE(Tweens().IsTweening(ball));
    part.Kill();  // parts are not killed on their own
    EXPECT_TRUE(swipe.IsActive());
    // Returns 1 because the sequence counts as one tween, whatever its number of parts. Completing
    // it also takes the strip to its end, though the strip was not the target named.
    EXPECT_EQ(Tweens().KillTarget(ball, true), 1);
    EXPECT_FALSE(swipe.IsActive());
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(ball->position().x, 2.0f);
    EXPECT_EQ(strip->position().x, -3.0f);
}

TEST_F(Sequences, APartWhoseTargetIsDestroyedIsSkipped) {
    engine::Transform* card = NewObject("card");
    engine::Transform* strip = NewObject("strip");
    Sequence swipe = Tweens()
                         .CreateSequence()
                         .Append(Tweens().Scale(card, glm::vec3(2), 1.0f).OnComplete(Note("card")))
                         .Join(Tweens().MoveX(strip, -3.0f, 1.0f).OnComplete(Note("strip")));
    swipe.OnComplete(Note("swipe"));
    world.Tick(kQuarter);
    // Destroyed a quarter into both parts. The card's part drops out without its OnComplete, while
    // the strip's part and the sequence itself still finish.
    engine::Destroy(card->gameObject());
    Run(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"strip", "swipe"}));
    EXPECT_EQ(strip->position().x, -3.0f);
}

TEST_F(Sequences, LoopsRestartYoyoAndIncrement) {
    engine::Transform* restart = NewObject("restart");
    engine::Transform* yoyo = NewObject("yoyo");
    engine::Transform* step = NewObject("step");
    auto twoMoves = [](engine::Transform* t) {
        return Tweens()
            .CreateSequence()
            .Append(Tweens().MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
            .Append(Tweens().MoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear));
    };
    int restarts = 0;
    twoMoves(restart).AppendCallback([&] { ++restarts; }).SetLoops(3, LoopType::Restart);
    twoMoves(yoyo).SetLoops(2, LoopType::Yoyo);
    twoMoves(step).SetLoops(2, LoopType::Incremental);
    // One pass lasts 2 seconds, so each sequence is 0.5 into its second pass. Restart went back to
    // (0, 0, 0) and has x at 0.5; Yoyo runs backwards and has y down to 0.5; Incremental goes on
    // from (1, 1, 0) and has x at 1.5.
    Run(2.5f);
    ExpectNear(restart->position(), {0.5f, 0, 0});
    ExpectNear(yoyo->position(), {1, 0.5f, 0});
    ExpectNear(step->position(), {1.5f, 1, 0});
    Run(1.0f);
    ExpectNear(yoyo->position(), {0.5f, 0, 0});
    Run(0.5f);
    EXPECT_EQ(yoyo->position(), glm::vec3(0));
    EXPECT_EQ(step->position(), glm::vec3(2, 2, 0));
    // At 6 seconds the third restart pass ends. Its callback sits at the end of the timeline and
    // so ran once in each pass.
    Run(2.0f);
    EXPECT_EQ(restart->position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(restarts, 3);
}

TEST_F(Sequences, SequenceTakesNoPartsOnceStartedAndDoesNotNest) {
    engine::ScopedLogRecorder recorder;
    engine::Transform* ball = NewObject("ball");
    // The interval keeps the sequence alive, so the later Append is refused for having started and
    // not for having ended.
    Sequence outer = Tweens().CreateSequence().AppendInterval(5.0f);
    outer.Append(Tweens().CreateSequence());
    world.Tick(kQuarter);
    Tween late = Tweens().MoveX(ball, 1.0f, 1.0f);
    outer.Append(late);
    // One warning for the nested sequence and one for the part that came after the first tick.
    EXPECT_EQ(recorder.sink().Count(engine::LogLevel::Warning), 2);
    world.Tick(1.0f);
    EXPECT_EQ(ball->position().x, 1.0f);  // the refused tween runs on its own
}

TEST_F(Sequences, EmptySequenceCompletesOnItsFirstUpdate) {
    int completed = 0;
    Sequence empty = Tweens().CreateSequence();
    empty.OnComplete([&] { ++completed; });
    // A step of zero seconds is enough: completion needs an update, not elapsed time.
    world.Tick(0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(empty.IsActive());
}

}  // namespace
