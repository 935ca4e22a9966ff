/*
 * Plays the jump, dance, shake and pulse clips in a World ticked by hand and checks how far they
 * move an object and that they give its pose back. The flask fixture builds a template with an
 * Animator and a ClipPlayer, instantiates it, ticks once and keeps the resulting pose as the rest
 * pose. Its tests set Animator parameters, step the world and compare the extremes reached and the
 * final pose with that rest. The button fixture declares no parameters: its pulse is governed by
 * enabling the Animator.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipPlayer.hpp"
#include "engine/anim/clips/DanceClip.hpp"
#include "engine/anim/clips/JumpClip.hpp"
#include "engine/anim/clips/PulseClip.hpp"
#include "engine/anim/clips/ShakeClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Transform;

// Time passes only through ticks of this fixed length, so the results do not depend on how fast
// the machine runs.
constexpr float kStep = 1.0f / 60.0f;

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;

    static Pose Of(const Transform* t) {
        return {t->localPosition(), t->localRotation(), t->localScale()};
    }
    // Bit for bit: a clip that is done must leave no rounding behind.
    friend bool operator==(const Pose& a, const Pose& b) {
        // Quaternions are compared component by component, so q and -q count as different although
        // they turn an object the same way.
        return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
    }
};

// A flask as the game builds it: its local z points up, so the root is turned a quarter about x;
// a ball rides in it as a child.
class FlaskClips : public ::testing::Test {
protected:
    FlaskClips() {
        GameObject* templ = GameObject::CreateTemplate("Flask");
        // A turn of -90 degrees about x takes local z (0, 0, 1) to world y (0, 1, 0), and local y
        // to world -z. The clips' up and facing below are given in these local axes.
        templ->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        auto* animator = templ->AddComponent<Animator>();
        animator->AddBool("Jump");
        animator->AddBool("Dance");
        animator->AddFloat("Blend");
        animator->AddBool("Shake");
        animator->AddFloat("ShakeSize");
        auto* player = templ->AddComponent<engine::ClipPlayer>();
        player->Add<engine::JumpClip>()->up = {0.0f, 0.0f, 1.0f};
        auto* dance = player->Add<engine::DanceClip>();
        dance->up = {0.0f, 0.0f, 1.0f};
        dance->facing = {0.0f, 1.0f, 0.0f};
        player->Add<engine::ShakeClip>();

        flask = engine::Instantiate(templ);
        flask->transform()->SetPosition({1.5f, 0.0f, -2.0f});
        ball = GameObject::Create("Ball", flask->transform());
        // With the flask standing at y = 0, 2.5 along its local z puts the ball at world height
        // 2.5, the figure the jump test starts from.
        ball->transform()->SetLocalPosition({0.0f, 0.0f, 2.5f});
        // The local `animator` belongs to the template. The member has to point at the instance's
        // own, since that is the flask the tests watch.
        this->animator = flask->GetComponent<Animator>();
        // The rest pose is read after the flask has been placed and ticked once, so it is the pose
        // the idle clips leave.
        world.Tick(kStep);
        rest = Pose::Of(flask->transform());
    }

    // Runs `seconds` and reports the extremes the flask reached on the way.
    struct Extremes {
        float highest = -1e9f;  // world height of the flask's origin
        float ballHighest = -1e9f;
        float shortest = 1e9f;    // local scale along the flask's up axis
        float mostTilted = 0.0f;  // degrees away from the rest rotation
    };
    // The count is cut to whole ticks, so a duration that divides to just under a whole number
    // runs one tick fewer. Below one step nothing ticks and the extremes keep their starting
    // values.
    Extremes Run(float seconds) {
        Extremes e;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            world.Tick(kStep);
            Transform* t = flask->transform();
            e.highest = std::max(e.highest, t->position().y);
            e.ballHighest = std::max(e.ballHighest, ball->transform()->position().y);
            e.shortest = std::min(e.shortest, t->localScale().z);
            // Measured against the rest rotation, not against no rotation: the flask already rests
            // a quarter turn over, which would otherwise read as 90 degrees of tilt.
            float tilt = glm::degrees(glm::angle(glm::inverse(rest.rotation) * t->localRotation()));
            e.mostTilted = std::max(e.mostTilted, tilt);
        }
        return e;
    }

    engine::World world;
    GameObject* flask = nullptr;
    GameObject* ball = nullptr;
    Animator* animator = nullptr;
    Pose rest{};
};

TEST_F(FlaskClips, JumpHopsTheWholeFlaskSquashesOnLandingAndEndsExactlyAtRest) {
    animator->SetBool("Jump", true);
    Extremes e = Run(0.2f);
    animator->SetBool("Jump", false);
    // The hop is left to finish with the parameter already off. The squash may fall in either run,
    // so the shortest of both is tested.
    Extremes landing = Run(0.3f);

    EXPECT_GT(e.highest, 0.3f);
    // The ball is a child: it rides the hop instead of staying behind.
    EXPECT_GT(e.ballHighest, 2.5f + 0.3f);
    EXPECT_LT(std::min(e.shortest, landing.shortest), 0.9f);
    EXPECT_LT(e.mostTilted, 0.01f);
    EXPECT_TRUE(Pose::Of(flask->transform()) == rest);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 2.5f);
}

TEST_F(FlaskClips, JumpPlaysOnceForEachTimeTheParameterTurnsOn) {
    animator->SetBool("Jump", true);
    Run(0.5f);
    // Still on: no second hop.
    EXPECT_LT(Run(0.5f).highest, 1e-6f);
    EXPECT_TRUE(Pose::Of(flask->transform()) == rest);

    animator->SetBool("Jump", false);
    // One tick passes with the parameter off, so that turning it on again is a new rising edge.
    world.Tick(kStep);
    animator->SetBool("Jump", true);
    EXPECT_GT(Run(0.2f).highest, 0.3f);
}

TEST_F(FlaskClips, BlendPicksTheDanceVariant) {
    struct Case {
        float blend;
        bool tilts;
        bool bounces;
    };
    for (const Case& c : {Case{0.0f, true, false}, Case{1.0f, false, true}}) {
        SCOPED_TRACE(c.blend);
        animator->SetBool("Dance", true);
        animator->SetFloat("Blend", c.blend);
        Extremes e = Run(0.25f);
        animator->SetBool("Dance", false);
        // Lets the dance run out before the pose is compared and the next case starts. Its
        // extremes count too, since the peak may come after the parameter is turned off.
        Extremes rest2 = Run(0.45f);
        EXPECT_EQ(std::max(e.mostTilted, rest2.mostTilted) > 5.0f, c.tilts);
        EXPECT_EQ(std::max(e.highest, rest2.highest) > 0.2f, c.bounces);
        EXPECT_TRUE(Pose::Of(flask->transform()) == rest);
    }
}

// The "no" of a refused drop: side to side along the flask's own x and back to rest, as far as
// the size read when it starts says, never up or down, once per rising edge.
TEST_F(FlaskClips, AShakeSwingsBothWaysAcrossTheFlaskAsFarAsItsSizeAndEndsAtRest) {
    for (float size : {1.0f, 0.35f, 0.0f}) {
        SCOPED_TRACE(size);
        animator->SetFloat("ShakeSize", size);
        animator->SetBool("Shake", true);
        float left = 0.0f;
        float right = 0.0f;
        float off = 0.0f;  // anything but across
        for (int i = 0; i < 30; ++i) {
            world.Tick(kStep);
            // Changed mid-shake: the reach stays as it started.
            animator->SetFloat("ShakeSize", 1.0f);
            // The flask is turned about x only, which leaves x in place, so its own x is also the
            // x of its position, and y and z must stay still.
            glm::vec3 moved = flask->transform()->localPosition() - rest.position;
            left = std::min(left, moved.x);
            right = std::max(right, moved.x);
            off = std::max({off, std::abs(moved.y), std::abs(moved.z)});
        }
        animator->SetBool("Shake", false);
        world.Tick(kStep);
        // The fixture adds its ShakeClip without changing it, so a default one has the same
        // distance.
        const float reach = engine::ShakeClip().distance * size;
        // At size 0 the reach is 0 and nothing may move. The small tolerance lets these strict
        // comparisons hold there: 0 > -0.000001.
        EXPECT_GT(right, 0.6f * reach - 1e-6f);
        EXPECT_LT(left, -0.5f * reach + 1e-6f);
        EXPECT_LE(std::max(right, -left), reach + 1e-6f);
        EXPECT_LT(off, 1e-6f);
        EXPECT_TRUE(Pose::Of(flask->transform()) == rest);
    }
}

TEST_F(FlaskClips, ADanceOverAJumpBlendsAndBothEndAtRest) {
    animator->SetBool("Jump", true);
    Run(0.1f);
    animator->SetBool("Jump", false);
    animator->SetBool("Dance", true);
    Extremes e = Run(0.25f);
    EXPECT_GT(e.mostTilted, 5.0f);
    animator->SetBool("Dance", false);
    Run(0.5f);
    EXPECT_TRUE(Pose::Of(flask->transform()) == rest);
}

TEST_F(FlaskClips, AMoveByOtherCodeDuringAClipIsKept) {
    animator->SetBool("Jump", true);
    Run(0.1f);
    // The board lays the flasks out again (a bonus flask arrived) while this one is in the air.
    glm::vec3 moved{4.0f, 0.0f, 1.0f};
    flask->transform()->SetLocalPosition(moved);
    Run(0.5f);
    // The new position wins over the one the clip started from, while scale and rotation, which
    // nobody else changed, still return to rest.
    EXPECT_TRUE(flask->transform()->localPosition() == moved);
    EXPECT_TRUE(flask->transform()->localScale() == rest.scale);
    EXPECT_TRUE(flask->transform()->localRotation() == rest.rotation);
}

TEST_F(FlaskClips, RebindPutsTheFlaskBackAtOnceAndLaterEdgesStillPlay) {
    animator->SetBool("Dance", true);
    animator->SetFloat("Blend", 1.0f);
    Run(0.2f);
    ASSERT_FALSE(Pose::Of(flask->transform()) == rest);
    animator->Rebind();
    EXPECT_TRUE(Pose::Of(flask->transform()) == rest);
    // Dance was not turned off and Blend is set to the bouncing variant, so this also shows that a
    // rebind does not start the dance over.
    EXPECT_LT(Run(0.3f).highest, 1e-6f);

    animator->SetBool("Jump", true);
    EXPECT_GT(Run(0.2f).highest, 0.3f);
}

TEST_F(FlaskClips, DeactivatingMidClipLeavesTheRestPose) {
    animator->SetBool("Jump", true);
    Run(0.1f);
    flask->SetActive(false);
    EXPECT_TRUE(Pose::Of(flask->transform()) == rest);
}

TEST_F(FlaskClips, CopiesOfTheTemplateAnimateOnTheirOwn) {
    // The copy is made from the live flask, not from the template, and must still have an Animator
    // of its own that the first flask's jump does not reach.
    GameObject* other = engine::Instantiate(flask);
    world.Tick(kStep);
    Pose otherRest = Pose::Of(other->transform());
    animator->SetBool("Jump", true);
    Run(0.1f);
    EXPECT_GT(flask->transform()->position().y, 0.1f);
    EXPECT_TRUE(Pose::Of(other->transform()) == otherRest);

    other->GetComponent<Animator>()->SetBool("Jump", true);
    world.Tick(kStep);
    world.Tick(kStep);
    EXPECT_GT(other->transform()->position().y, 0.0f);
}

TEST(AnimClipBinding, AClipWhoseParameterIsMissingSaysSoOnceAndNeverMoves) {
    engine::World world;
    engine::ScopedLogRecorder log;
    GameObject* object = GameObject::Create("Flask");
    // Only "Hop" is declared, so the jump clip finds no parameter to follow. Thirty ticks must
    // still give a single warning.
    object->AddComponent<Animator>()->AddBool("Hop");
    object->AddComponent<engine::ClipPlayer>()->Add<engine::JumpClip>();
    for (int i = 0; i < 30; ++i) {
        world.Tick(kStep);
    }
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(object->transform()->localPosition() == glm::vec3(0.0f));
}

// The HUD button's attention pulse: off until the Animator is switched on.
class ButtonPulse : public ::testing::Test {
protected:
    ButtonPulse() {
        button = GameObject::Create("shopButton");
        button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        animator = button->AddComponent<Animator>();
        animator->SetEnabled(false);
        button->AddComponent<engine::ClipPlayer>()->Add<engine::PulseClip>();
    }

    // Starting from 0 means a result of exactly 1 comes from the button's own scale. Only the
    // largest value is kept, so a dip below 1 would not show.
    float LargestScale(float seconds) {
        float largest = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            world.Tick(kStep);
            largest = std::max(largest, button->transform()->localScale().x);
        }
        return largest;
    }

    engine::World world;
    GameObject* button = nullptr;
    Animator* animator = nullptr;
};

TEST_F(ButtonPulse, PulsesRepeatedlyOnlyWhileTheAnimatorIsEnabled) {
    EXPECT_EQ(LargestScale(1.0f), 1.0f);
    animator->SetEnabled(true);
    EXPECT_GT(LargestScale(1.0f), 1.05f);
    // Still pulsing a few cycles later.
    LargestScale(2.0f);
    EXPECT_GT(LargestScale(1.0f), 1.05f);

    animator->SetEnabled(false);
    // Switching the Animator off is checked after a tick, whereas a rebind is checked at once in
    // the test below.
    world.Tick(kStep);
    EXPECT_TRUE(button->transform()->localScale() == glm::vec3(1.0f));
    EXPECT_EQ(LargestScale(1.0f), 1.0f);
}

TEST_F(ButtonPulse, RebindOrARemovedAnimatorLeavesTheButtonAtRest) {
    animator->SetEnabled(true);
    world.Tick(0.2f);
    ASSERT_GT(button->transform()->localScale().x, 1.0f);
    animator->Rebind();
    EXPECT_TRUE(button->transform()->localScale() == glm::vec3(1.0f));

    world.Tick(0.2f);
    ASSERT_GT(button->transform()->localScale().x, 1.0f);
    // The bonus-flask button loses its animation once no more flasks can be earned.
    engine::Destroy(animator);
    // The ClipPlayer stays on the button without an Animator and has to put the scale back by this
    // tick. The `animator` member must not be used from here on.
    world.Tick(kStep);
    EXPECT_TRUE(button->transform()->localScale() == glm::vec3(1.0f));
    EXPECT_EQ(LargestScale(1.0f), 1.0f);
}

}  // namespace
