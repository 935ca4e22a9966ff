/*
 * Checks single tweens: the easing curves, then how a tween starts, steps, loops, completes and is
 * killed. A tween is set up through a chained handle, and nothing is applied until a tick of the
 * world or an explicit Complete or Kill(true). Most steps are binary fractions such as a quarter
 * or a half, so elapsed times add up without rounding and end values can be compared exactly. The
 * later tests cover handles of ended tweens, destroyed targets and callbacks that kill tweens
 * during the update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Tween;
using engine::Tweens;
using enginetest::ExpectNear;
using enginetest::kQuarter;

class Tweening : public enginetest::TweenFixture {};

struct EaseCase {
    Ease ease;
    const char* name;
    // The curve's value at t = 0.5. InQuart gives 0.5^4 = 0.0625, OutQuint gives 1 - 0.5^5 =
    // 0.96875 and OutCirc gives sqrt(1 - 0.25) = 0.86603.
    float half;
};

TEST(Ease, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    const EaseCase cases[] = {
        {Ease::Linear, "Linear", 0.5f},       {Ease::InQuad, "InQuad", 0.25f},
        {Ease::OutQuad, "OutQuad", 0.75f},    {Ease::InOutQuad, "InOutQuad", 0.5f},
        {Ease::InCubic, "InCubic", 0.125f},   {Ease::OutCubic, "OutCubic", 0.875f},
        {Ease::InQuart, "InQuart", 0.0625f},  {Ease::OutQuint, "OutQuint", 0.96875f},
        {Ease::InSine, "InSine", 0.29289f},   {Ease::OutSine, "OutSine", 0.70711f},
        {Ease::InExpo, "InExpo", 0.03125f},   {Ease::OutCirc, "OutCirc", 0.86603f},
        {Ease::InOutBack, "InOutBack", 0.5f}, {Ease::OutBounce, "OutBounce", 0.76563f},
        {Ease::InOutCirc, "InOutCirc", 0.5f}, {Ease::InOutElastic, "InOutElastic", 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, as tweens rely on the curve to begin and end on their values. The
        // usual exponential formula 2^(10(t - 1)) gives about 0.001 at 0, so InExpo cannot use it
        // unchanged there.
        EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.half, 1e-4f);
    }
    // Back overshoots below the start before it moves on.
    EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0.0f);
}

TEST(Ease, EveryNameReadsBackAndUnknownNamesAreRefused) {
    // Walks the enum by number, which needs its values to be contiguous from Linear to
    // InOutBounce. A curve added outside that range would not be visited.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease) << engine::EaseName(ease);
    }
    EXPECT_EQ(engine::EaseName(Ease::InOutBack), "InOutBack");
    // Names are matched with their case, so "outquad" is not OutQuad.
    EXPECT_FALSE(engine::EaseFromName("outquad").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}

TEST_F(Tweening, MoveUsesTheDefaultEaseAndEndsExactlyOnTarget) {
    engine::Transform* ball = NewObject("ball", {1, 1, 1});
    glm::vec3 target(0.1f, 2.7f, -3.3f);
    Tween tween = Tweens().Move(ball, target, 1.0f);
    world.Tick(0.5f);
    // No ease is set, so 0.75 at half time is the default curve at work; in the table above that
    // is the value of OutQuad.
    ExpectNear(ball->position(), glm::mix(glm::vec3(1), target, 0.75f));
    world.Tick(0.5f);
    // Exact on purpose: start + (target - start) can round to a neighbouring float with components
    // like these, while the tween has to land on the target itself.
    EXPECT_EQ(ball->position(), target);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweening, AxisMovesChangeOneAxisAndLeaveTheOthersToOtherCode) {
    engine::Transform* parent = NewObject("parent", {0, 10, 0});
    engine::Transform* ball = NewObject("ball", {2, 12, 3});
    // The ball stays at (2, 12, 3) in the world and gets the local position (2, 2, 3).
    ball->SetParent(parent, true);
    Tweens().MoveY(ball, 20.0f, 1.0f).SetEase(Ease::Linear);
    Tweens().LocalMoveX(ball, 5.0f, 1.0f).SetEase(Ease::Linear);
    world.Tick(0.5f);
    // Stands for other code writing z between two updates. Both tweens must read the position
    // afresh and change one component, or one of them would put the old z of 3 back.
    ball->SetLocalPosition({ball->localPosition().x, ball->localPosition().y, 7.0f});
    world.Tick(0.5f);
    ExpectNear(ball->position(), {5, 20, 7});
    // World y of 20 less the parent's 10 is local 10; x is the same in both spaces because the
    // parent stands at x = 0.
    ExpectNear(ball->localPosition(), {5, 10, 7});
}

TEST_F(Tweening, ScaleFillAndAnchoredPositionReachTheirEnds) {
    engine::GameObject* panel = engine::GameObject::Create("panel");
    auto* image = panel->AddComponent<engine::Image>();
    auto* rect = panel->AddComponent<engine::RectTransform>();
    image->fillAmount = 0.2f;
    rect->anchoredPosition = {10, 20};
    Tweens().Scale(panel->transform(), {2, 3, 4}, 1.0f);
    Tweens().Fill(image, 0.9f, 1.0f).SetEase(Ease::Linear);
    Tweens().AnchorPosX(rect, -100.0f, 1.0f).SetEase(Ease::Linear);
    world.Tick(0.5f);
    // Halfway from 0.2 to 0.9 is 0.55, and halfway from 10 to -100 is -45.
    EXPECT_NEAR(image->fillAmount, 0.55f, 1e-5f);
    EXPECT_NEAR(rect->anchoredPosition.x, -45.0f, 1e-4f);
    EXPECT_EQ(rect->anchoredPosition.y, 20.0f);
    world.Tick(0.5f);
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(2, 3, 4));
    EXPECT_EQ(image->fillAmount, 0.9f);
    Tweens().AnchorPos(rect, {1, 2}, 0.5f);
    world.Tick(0.5f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(1, 2));
}

TEST_F(Tweening, IntValueCountsFromStartToEndInOrder) {
    std::vector<int> seen;
    Tweens().Value(0, 250, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // A step of 1/16 is exact in binary, so 16 steps make exactly one second and the setter runs
    // once in each.
    Run(1.0f, 1.0f / 16);
    ASSERT_EQ(seen.size(), 16u);
    EXPECT_EQ(seen.front(), 16);  // 250 / 16 rounded
    EXPECT_EQ(seen.back(), 250);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    float last = 0.0f;
    Tweens().Value(0.1f, 0.7f, 0.5f, [&](float v) { last = v; });
    Run(0.5f);
    EXPECT_EQ(last, 0.7f);
}

TEST_F(Tweening, ZeroDurationEndsOnItsFirstUpdateNotBefore) {
    engine::Transform* ball = NewObject("ball");
    int completed = 0;
    Tweens().LocalMove(ball, {0, 5, 0}, 0.0f).OnComplete([&] { ++completed; });
    // Creating the tween must not move the ball, not even when it has no duration.
    EXPECT_EQ(ball->localPosition(), glm::vec3(0));
    world.Tick(0.0f);
    EXPECT_EQ(ball->localPosition(), glm::vec3(0, 5, 0));
    // Further time must not run the callback again.
    Run(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, DelayPostponesTheStartAndTheStartValue) {
    engine::Transform* ball = NewObject("ball");
    Tween tween = Tweens().MoveX(ball, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    world.Tick(kQuarter);
    EXPECT_FALSE(tween.IsPlaying());
    ball->SetPosition({4, 0, 0});  // moved during the delay: the tween measures from here
    // The delay is used up exactly by this tick, so the tween starts with no time left over and
    // stays at its start value of 4.
    world.Tick(kQuarter);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(ball->position().x, 4.0f);
    world.Tick(0.5f);
    // Measured from 4: 4 + (10 - 4) * 0.5 = 7. A start value taken at creation would give 5.
    EXPECT_NEAR(ball->position().x, 7.0f, 1e-5f);
}

TEST_F(Tweening, TweenCreatedDuringAnUpdateStepsFromTheNextOne) {
    engine::Transform* ball = NewObject("ball");
    // Declared outside the callback, which stores the new handle through its reference capture.
    Tween second;
    Tweens().MoveX(ball, 1.0f, 0.0f).OnComplete([&] {
        second = Tweens().MoveY(ball, 8.0f, 1.0f).SetEase(Ease::Linear);
    });
    world.Tick(0.5f);
    // y is still 0 although the second tween was made during this half-second tick; it must not
    // receive time that passed before it existed.
    EXPECT_EQ(ball->position(), glm::vec3(1, 0, 0));
    ASSERT_TRUE(second.IsActive());
    world.Tick(0.5f);
    EXPECT_NEAR(ball->position().y, 4.0f, 1e-5f);
}

TEST_F(Tweening, UnscaledTweensIgnoreTheTimeScale) {
    engine::Transform* scaled = NewObject("scaled");
    engine::Transform* real = NewObject("real");
    Tweens().MoveX(scaled, 1.0f, 1.0f);
    Tweens().MoveX(real, 1.0f, 1.0f).SetUpdateUnscaled(true);
    // The world's scaled time stands still, but the ticks still bring real time, which moves only
    // the unscaled tween.
    world.time().timeScale = 0.0f;
    Run(1.0f);
    EXPECT_EQ(scaled->position().x, 0.0f);
    EXPECT_EQ(real->position().x, 1.0f);
}

TEST_F(Tweening, RestartAndYoyoLoops) {
    engine::Transform* restart = NewObject("restart");
    engine::Transform* yoyo = NewObject("yoyo");
    int completed = 0;
    Tweens().MoveX(restart, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Tweens()
        .MoveX(yoyo, 4.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // A quarter into the second pass: Restart is at 4 * 0.25 = 1, and Yoyo is on its way back at 4
    // - 1 = 3.
    Run(1.25f);
    EXPECT_NEAR(restart->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(yoyo->position().x, 3.0f, 1e-5f);
    Run(0.75f);
    EXPECT_EQ(restart->position().x, 4.0f);
    EXPECT_EQ(yoyo->position().x, 0.0f);
    // The callback belongs to the whole tween, so two loops give one call.
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, EndlessIncrementalRotationKeepsTurningBeyond360) {
    engine::Transform* projector = NewObject("projector");
    Tween spin = Tweens()
                     .LocalRotate(projector, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    auto expectTurned = [&](float degrees) {
        glm::quat expected = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
        // The dot product is the cosine of half the angle between the rotations. Its sign is
        // dropped because q and -q are the same rotation; the tolerance allows about half a
        // degree.
        EXPECT_NEAR(std::abs(glm::dot(projector->localRotation(), expected)), 1.0f, 1e-5f)
            << degrees;
    };
    world.Tick(0.5f);
    expectTurned(-180.0f);
    Run(1.75f);  // 2.25 turns in all
    // 2.25 turns are -810 degrees, which is -90 after two full turns are taken off.
    expectTurned(-90.0f);
    // 4000 quarter seconds are 1000 full turns, so the angle must come out the same. An error that
    // grew with each loop would show here.
    for (int i = 0; i < 4000; ++i) {
        world.Tick(kQuarter);
    }
    expectTurned(-90.0f);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(Tweening, FastRotationTakesTheShortWay) {
    engine::Transform* fast = NewObject("fast");
    Tweens().LocalRotate(fast, {0, 0, 270}, 1.0f).SetEase(Ease::Linear);
    world.Tick(0.5f);
    // 270 degrees is the same orientation as -90. The short way is at -45 by half time, where the
    // long way would be at 135.
    glm::quat expected = glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(fast->localRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(Tweening, PunchScaleSwingsOutAndEndsExactlyAtTheStart) {
    engine::Transform* ball = NewObject("ball");
    ball->SetLocalScale({1.5f, 1.5f, 1.5f});
    // From 1.5, x swings up towards 1.5 + 0.5 = 2 and y swings down, so the two are bounded on
    // opposite sides.
    Tweens().PunchScale(ball, {0.5f, -0.25f, 0}, 1.0f, 4, 0.0f).SetEase(Ease::Linear);
    float highest = 0.0f;
    // The steps are this fine so that one of them falls close enough to the peak for the 1e-3
    // tolerance below.
    for (int i = 0; i < 256; ++i) {
        world.Tick(1.0f / 256);
        highest = std::max(highest, ball->localScale().x);
        // Without elasticity a swing never goes back past the start.
        EXPECT_GE(ball->localScale().x, 1.5f);
        EXPECT_LE(ball->localScale().y, 1.5f);
    }
    EXPECT_NEAR(highest, 2.0f, 1e-3f);
    EXPECT_EQ(ball->localScale(), glm::vec3(1.5f));
}

TEST_F(Tweening, PunchWithElasticitySwingsPastTheStart) {
    engine::Transform* ball = NewObject("ball");
    Tweens().PunchScale(ball, glm::vec3(1), 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    float lowest = 1.0f;
    for (int i = 0; i < 64; ++i) {
        world.Tick(1.0f / 64);
        lowest = std::min(lowest, ball->localScale().x);
    }
    // The start is 1 and the punch points upwards, so a scale below it can only come from the
    // backward swing.
    EXPECT_LT(lowest, 0.7f);
    EXPECT_EQ(ball->localScale(), glm::vec3(1));
}

TEST_F(Tweening, KillLeavesValuesAndKillWithCompleteJumpsToTheEnd) {
    engine::Transform* left = NewObject("left");
    engine::Transform* right = NewObject("right");
    std::vector<std::string> done;
    Tween stop = Tweens().MoveX(left, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        done.push_back("left");
    });
    Tween finish = Tweens().MoveX(right, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        done.push_back("right");
    });
    world.Tick(kQuarter);
    stop.Kill();
    finish.Kill(true);
    // 8 * 0.25 = 2, the value of the last tick; a plain Kill neither rewinds it nor runs
    // OnComplete.
    EXPECT_EQ(left->position().x, 2.0f);
    EXPECT_EQ(right->position().x, 8.0f);
    EXPECT_EQ(done, std::vector<std::string>{"right"});
    EXPECT_FALSE(stop.IsActive());
    EXPECT_FALSE(finish.IsActive());
    // Time goes on after both kills to show that neither tween is stepped or completed again.
    Run(1.0f);
    EXPECT_EQ(left->position().x, 2.0f);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(Tweening, CompletingADelayedTweenStartsItThenEndsIt) {
    engine::Transform* ball = NewObject("ball", {1, 0, 0});
    Tween tween = Tweens().Scale(ball, glm::vec3(3), 1.0f).SetDelay(5.0f);
    // No tick has run and the delay has five seconds left. The tween must take its start and apply
    // its end within this call.
    tween.Complete();
    EXPECT_EQ(ball->localScale(), glm::vec3(3));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweening, DeadHandlesDoNothingEvenWhenTheirSlotIsReused) {
    engine::Transform* ball = NewObject("ball");
    int completed = 0;
    Tween old = Tweens().MoveX(ball, 1.0f, 0.0f).OnComplete([&] { ++completed; });
    // The zero-length tween ends here, so old is a dead handle from this line on.
    world.Tick(kQuarter);
    ASSERT_EQ(completed, 1);
    Tween fresh = Tweens().MoveX(ball, 5.0f, 1.0f).SetEase(Ease::Linear);
    // Had any of these reached the fresh tween, the checks below would show it: the delay and the
    // ease would spoil its position, and the callback would add 10 to completed.
    old.SetEase(Ease::InBack).SetDelay(3.0f).SetLoops(4).OnComplete([&] { completed += 10; });
    old.Kill(true);
    old.Complete();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_TRUE(fresh.IsActive());
    world.Tick(0.5f);
    // 1 + (5 - 1) * 0.5 = 3, the fresh tween's own linear course.
    EXPECT_NEAR(ball->position().x, 3.0f, 1e-5f);
    // A default-made handle refers to no tween and must take the same calls as a dead one.
    Tween{}.Kill(true);
    EXPECT_FALSE(Tween{}.IsActive());
    Run(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ball->position().x, 5.0f);
}

TEST_F(Tweening, KillTargetEndsEveryTweenOnThatTargetOnly) {
    engine::Transform* ball = NewObject("ball");
    engine::Transform* other = NewObject("other");
    auto* image = engine::GameObject::Create("gift")->AddComponent<engine::Image>();
    image->fillAmount = 0.0f;
    Tweens().MoveX(ball, 4.0f, 1.0f);
    // Still in its delay when the target is killed; it has to be counted and completed all the
    // same.
    Tweens().Scale(ball, glm::vec3(2), 1.0f).SetDelay(2.0f);
    Tween untouched = Tweens().MoveX(other, 4.0f, 1.0f);
    Tweens().Fill(image, 1.0f, 1.0f);
    world.Tick(kQuarter);
    EXPECT_TRUE(Tweens().IsTweening(ball));
    // A tween on a transform is also found through its game object. The image below is different:
    // its tween is found through the component alone.
    EXPECT_TRUE(Tweens().IsTweening(ball->gameObject()));
    EXPECT_EQ(Tweens().KillTarget(ball, true), 2);
    EXPECT_EQ(ball->position().x, 4.0f);
    EXPECT_EQ(ball->localScale(), glm::vec3(2));
    EXPECT_FALSE(Tweens().IsTweening(ball));
    // Nothing is left on the ball, so the count is 0 and not an error.
    EXPECT_EQ(Tweens().KillTarget(ball), 0);
    EXPECT_TRUE(untouched.IsActive());

    EXPECT_TRUE(Tweens().IsTweening(image));
    EXPECT_FALSE(Tweens().IsTweening(image->gameObject()));
    EXPECT_EQ(Tweens().KillTarget(image), 1);
    EXPECT_FALSE(Tweens().IsTweening(image));
}

TEST_F(Tweening, KillAllWithoutCompleteStopsEverythingSilently) {
    engine::Transform* ball = NewObject("ball");
    int completed = 0;
    Tweens().MoveX(ball, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tweens().Value(0, 10, 1.0f, [](int) {}).OnComplete([&] { ++completed; });
    Tweens().CreateSequence().Append(Tweens().MoveY(ball, 3.0f, 1.0f));
    world.Tick(kQuarter);
    // Two single tweens and one sequence; the MoveY inside the sequence is not counted by itself.
    EXPECT_EQ(world.tweens().ActiveCount(), 3);
    world.tweens().KillAll(false);
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
    Run(1.0f);
    EXPECT_EQ(completed, 0);
    // The value of the one tick that ran, 4 * 0.25 = 1.
    EXPECT_EQ(ball->position().x, 1.0f);
}

TEST_F(Tweening, TweenOnADestroyedObjectIsDroppedWithoutACall) {
    engine::Transform* ball = NewObject("ball");
    auto* image = engine::GameObject::Create("gift")->AddComponent<engine::Image>();
    int calls = 0;
    Tween move =
        Tweens().MoveX(ball, 4.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tween fill = Tweens().Fill(image, 1.0f, 1.0f).OnComplete([&] { ++calls; });
    world.Tick(kQuarter);
    // OnUpdate has already run in the first tick. The count restarts here so that it shows only
    // calls made after the objects were destroyed.
    calls = 0;
    engine::Destroy(ball->gameObject());
    engine::Destroy(image);
    world.Tick(kQuarter);  // the objects are freed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    Run(1.0f);
    // The handle outlived its target. Completing through it must neither write to the freed
    // transform nor run a callback.
    move.Kill(true);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST_F(Tweening, CallbacksMayKillTweensWhileTheyRun) {
    engine::Transform* ball = NewObject("ball");
    engine::Transform* other = NewObject("other");
    Tween self;
    // The lambda reads self by reference when it runs, which is during the tick and so after the
    // assignment. Chaining it into the declaration of self would make it easy to use the handle
    // too early.
    self = Tweens().MoveX(ball, 4.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { self.Kill(); });
    Tween victim = Tweens().MoveX(other, 4.0f, 1.0f);
    // This tween ends in its first update, so the kill of all tweens happens while the update is
    // still going through them.
    Tweens().Value(0, 1, 0.0f, [](int) {}).OnComplete([&] { world.tweens().KillAll(true); });
    world.Tick(kQuarter);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    // 4 * 0.25 = 1: the step was written before OnUpdate killed the tween. It was already dead
    // when KillAll(true) ran, or the ball would have been taken to 4 like the other one.
    EXPECT_EQ(ball->position().x, 1.0f);
    EXPECT_EQ(other->position().x, 4.0f);
}

}  // namespace
