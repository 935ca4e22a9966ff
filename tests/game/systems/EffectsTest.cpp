/*
 * Checks two effects on a running level scene: confetti put on a flask when it becomes complete,
 * and the delayed pulse of two HUD buttons. The confetti tests play real moves or dispatch the
 * finished signal directly, then look for effect objects among the flask's children. The pulse
 * tests let scene time pass and read whether each button's Animator is enabled.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/FlaskFinishedSignal.hpp"
#include "game/systems/VFXSystem.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

class EffectsTest : public gametest::LevelSceneFixture {
protected:
    // The confetti effects showing on a flask.
    static std::vector<engine::GameObject*> Confetti(FlaskComponent* flask) {
        std::vector<engine::GameObject*> found;
        engine::Transform* t = flask->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            engine::GameObject* child = t->GetChild(i)->gameObject();
            // Matches the prefix at position 0 only; an inactive child doesn't count as showing.
            if (child->name().rfind("Confetti", 0) == 0 && child->activeSelf()) {
                found.push_back(child);
            }
        }
        return found;
    }
    // Null when the button has no Animator, which the last test relies on.
    engine::Animator* Pulse(const char* button) {
        return Button(button)->gameObject()->GetComponent<engine::Animator>();
    }
};

TEST_F(EffectsTest, ConfettiLandsOnAFlaskThatBecomesCompleteAndNowhereElse) {
    StartLevel(5, {"aaa", "bbb", "ab", ""});
    Zolvan::Bootstrap::GetSystem<VFXSystem>()->confettiScale = 0.6f;
    // The top "b" of flask 2 lands on "bbb", making four alike. The scale is set beforehand so
    // this confetti can take it.
    Move(2, 1);
    ASSERT_TRUE(Flask(1)->IsFinished());
    std::vector<engine::GameObject*> confetti = Confetti(Flask(1));
    ASSERT_EQ(confetti.size(), 1u);
    glm::vec3 scale = confetti[0]->transform()->localScale();
    EXPECT_NEAR(scale.x, 0.6f, 1e-5f);
    EXPECT_NEAR(scale.y, 0.6f, 1e-5f);
    EXPECT_NEAR(scale.z, 0.6f, 1e-5f);
    EXPECT_LT(
        glm::distance(confetti[0]->transform()->position(), Flask(1)->transform()->position()),
        1e-4f);
    for (size_t i : {size_t{0}, size_t{2}, size_t{3}}) {
        EXPECT_TRUE(Confetti(Flask(i)).empty()) << i;
    }

    // A flask that stops being complete, or a report that says so, gets nothing.
    Move(1, 3);
    ASSERT_FALSE(Flask(1)->IsFinished());
    // Sent by hand with false, so the flag alone must hold the confetti back.
    Zolvan::Signals::Get<FlaskFinishedSignal>().Dispatch(Flask(0), 0, false);
    // Still the one from the first move: undoing completion adds no second.
    EXPECT_EQ(Confetti(Flask(1)).size(), 1u);
    EXPECT_TRUE(Confetti(Flask(0)).empty());
    EXPECT_TRUE(Confetti(Flask(3)).empty());
}

TEST_F(EffectsTest, TheShopAndBonusButtonsStartTheirPulseAfterTheDelay) {
    StartAt(5);
    EXPECT_FALSE(Pulse("shopButton")->enabled());
    EXPECT_FALSE(Pulse("bonusFlaskButton")->enabled());
    Wait(2.9);
    EXPECT_FALSE(Pulse("shopButton")->enabled());
    // 2.9 + 0.2 = 3.1 seconds, so the two checks bracket the start of the pulse.
    Wait(0.2);
    EXPECT_TRUE(Pulse("shopButton")->enabled());
    EXPECT_TRUE(Pulse("bonusFlaskButton")->enabled());
}

TEST_F(EffectsTest, ABonusButtonWithoutAPulseIsLeftAlone) {
    StartAt(5);
    // Destroyed before the delay runs out, so the start meets a button with no Animator.
    world.Destroy(Pulse("bonusFlaskButton"));
    Wait(3.2);
    EXPECT_TRUE(Pulse("shopButton")->enabled());
    EXPECT_EQ(Pulse("bonusFlaskButton"), nullptr);
    EXPECT_TRUE(Button("bonusFlaskButton")->interactable);
}

}  // namespace
