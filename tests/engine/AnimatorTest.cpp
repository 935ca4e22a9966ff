/*
 * Declares bool and float parameters on a template's Animator and checks how copies read, change
 * and reset them. Instantiate carries values over to the copy, Rebind returns them to their
 * declared defaults and calls the listeners, and a wrong name or type ends in a warning.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace {

using engine::Animator;
using engine::GameObject;

class AnimatorParameters : public ::testing::Test {
protected:
    AnimatorParameters() {
        flask = GameObject::CreateTemplate("flask");
        animator = flask->AddComponent<Animator>();
        animator->AddBool("Jump");
        animator->AddBool("Dance");
        // A default other than zero, so a Rebind that merely cleared the value would be caught.
        animator->AddFloat("Blend", 0.5f);
    }

    engine::World world;
    GameObject* flask = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorParameters, RebindRestoresTheDefaults) {
    auto* copy = engine::Instantiate(flask)->GetComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetBool("Jump"));
    EXPECT_FLOAT_EQ(copy->GetFloat("Blend"), 0.5f);

    int rebinds = 0;
    copy->onRebind.AddListener([&] { ++rebinds; });
    copy->SetBool("Jump", true);
    copy->SetBool("Dance", true);
    copy->SetFloat("Blend", 1.0f);
    EXPECT_TRUE(copy->GetBool("Jump"));
    EXPECT_FLOAT_EQ(copy->GetFloat("Blend"), 1.0f);

    copy->Rebind();
    EXPECT_FALSE(copy->GetBool("Jump"));
    EXPECT_FALSE(copy->GetBool("Dance"));
    EXPECT_FLOAT_EQ(copy->GetFloat("Blend"), 0.5f);
    EXPECT_EQ(rebinds, 1);
}

// "Dance" is true when the copy is made, yet Rebind turns it false: the reset goes to the declared
// default, not to the value copied. The original keeps its value and its listener stays silent.
TEST_F(AnimatorParameters, CopiesKeepValuesButNotTheOriginalsListeners) {
    auto* original = engine::Instantiate(flask)->GetComponent<Animator>();
    int originalRebinds = 0;
    original->onRebind.AddListener([&] { ++originalRebinds; });
    original->SetBool("Dance", true);

    auto* copy = engine::Instantiate(original->gameObject())->GetComponent<Animator>();
    EXPECT_TRUE(copy->GetBool("Dance"));
    copy->Rebind();
    EXPECT_EQ(originalRebinds, 0);
    EXPECT_FALSE(copy->GetBool("Dance"));
    EXPECT_TRUE(original->GetBool("Dance"));
}

TEST_F(AnimatorParameters, UnknownOrMistypedParametersWarnAndChangeNothing) {
    engine::ScopedLogRecorder log;
    animator->SetBool("Jmup", true);
    animator->SetFloat("Jump", 1.0f);
    EXPECT_FALSE(animator->GetBool("Blend"));
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    // The three are the unknown "Jmup", "Jump" set as a float and "Blend" read as a bool. The
    // other two reads match their types and add none.
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.sink().Contains(engine::LogLevel::Warning,
                                    "Animator on flask has no bool parameter \"Jmup\""));
}

}  // namespace
