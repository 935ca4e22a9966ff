#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipPlayer.hpp"
#include "engine/anim/clips/DanceClip.hpp"
#include "engine/anim/clips/JumpClip.hpp"
#include "engine/app/Application.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/ui/NextV2GiftUI.hpp"
#include "tests/game/LevelSceneFixture.hpp"

// A player who wants less motion gets the game without its dance, its rays, confetti and button
// pulses; the balls still move.
namespace {

class ReduceMotionTest : public gametest::LevelSceneFixture {
protected:
    void Choose(bool calm) {
        PlayerSettings settings = SettingsSingleton::Current();
        settings.reduceMotion = calm;
        SettingsSingleton::Instance()->Apply(settings);
    }
    bool Pulsing(const char* button) {
        auto* animator = Button(button)->gameObject()->GetComponent<engine::Animator>();
        return animator && animator->enabled();
    }
    // Whether any flask plays a clip of kind T now.
    template <class T>
    bool AnyFlaskPlays() {
        for (FlaskComponent* flask : game().flasks) {
            for (const auto& clip :
                 flask->gameObject()->GetComponent<engine::ClipPlayer>()->clips()) {
                if (auto* played = dynamic_cast<const T*>(clip.get());
                    played && played->playing()) {
                    return true;
                }
            }
        }
        return false;
    }
    // Runs `seconds` and says whether a flask played a T on the way.
    template <class T>
    bool PlayedWithin(double seconds) {
        bool seen = false;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            world.Tick(kStep);
            seen = seen || AnyFlaskPlays<T>();
        }
        return seen;
    }
    int ActiveParticleSystems() {
        int active = 0;
        for (auto* particles : world.FindObjectsOfType<engine::ParticleSystem>(false)) {
            active += particles->gameObject()->activeInHierarchy() ? 1 : 0;
        }
        return active;
    }
};

TEST_F(ReduceMotionTest, LessMotionLeavesOutTheDanceTheCelebrationTheConfettiAndThePulses) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "less motion" : "full motion");
        StartLevel(5, {"aaa", "bbb", "ab", ""});
        Choose(calm);
        Wait(3.2);
        EXPECT_EQ(Pulsing("shopButton"), !calm);
        EXPECT_EQ(Pulsing("bonusFlaskButton"), !calm);

        // A completed flask: its hop and its confetti.
        TapFlask(2);
        TapFlask(1);
        EXPECT_EQ(PlayedWithin<engine::JumpClip>(1.0), !calm);
        ASSERT_TRUE(Flask(1)->IsFinished());
        EXPECT_EQ(ActiveParticleSystems() > 0, !calm) << ActiveParticleSystems();

        // The win: the dance, the rays, the light and the confetti across the screen; the balls
        // still land, and the sound and the haptic still tell the win.
        haptics->played.clear();
        TapFlask(2);
        TapFlask(0);
        EXPECT_EQ(PlayedWithin<engine::DanceClip>(1.0), !calm);
        EXPECT_TRUE(Flask(0)->IsFinished());
        engine::GameObject* celebration = game().camera->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(celebration->activeSelf(), !calm);
        EXPECT_EQ(ActiveParticleSystems() > 0, !calm) << ActiveParticleSystems();
        EXPECT_FALSE(haptics->played.empty());

        // The reward screen's rays behind the gift turn only with full motion.
        Wait(2.5);
        ASSERT_EQ(State(), "Next_v2");
        auto gift = world.FindObjectsOfType<NextV2GiftUI>(false);
        ASSERT_FALSE(gift.empty());
        EXPECT_EQ(engine::Tweens().IsTweening(gift.front()->projectors->transform()), !calm);
        Restart();
    }
}

// Until the player chooses, the platform's wish decides, also when it changes; once they choose,
// their choice holds and is stored.
TEST_F(ReduceMotionTest, ThePlatformsWishServesUntilThePlayerChooses) {
    bool wish = true;
    world.application().SetReducedMotionProbe([&wish] { return wish; });
    StartAt(5);
    EXPECT_TRUE(SettingsSingleton::ReduceMotion());
    Wait(3.2);
    EXPECT_FALSE(Pulsing("shopButton"));
    wish = false;
    EXPECT_FALSE(SettingsSingleton::ReduceMotion());
    wish = true;

    ASSERT_TRUE(Button("settingsButton")->Click());
    EXPECT_EQ(Text("reduceMotionState"), "On");
    ASSERT_TRUE(Button("reduceMotionToggle")->Click());
    EXPECT_EQ(Text("reduceMotionState"), "Off");
    EXPECT_FALSE(SettingsSingleton::ReduceMotion());
    EXPECT_TRUE(Pulsing("shopButton")) << "switched on at once, the delay being over";
    EXPECT_EQ(world.prefs().Get(SettingsSingleton::kKey),
              R"({"sound":true,"vibration":true,"symbols":false,"gameSpeed":"normal",)"
              R"("reduceMotion":false})");
    ASSERT_TRUE(Button("reduceMotionToggle")->Click());
    EXPECT_FALSE(Pulsing("shopButton")) << "and off again";
    ASSERT_TRUE(Button("reduceMotionToggle")->Click());
    wish = true;
    EXPECT_FALSE(SettingsSingleton::ReduceMotion());
}

}  // namespace
