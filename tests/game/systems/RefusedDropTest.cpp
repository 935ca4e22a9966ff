#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/systems/MovingBallsSystem.hpp"
#include "tests/game/LevelSceneFixture.hpp"

// A flask that cannot take the lifted ball says no: it shakes, a dull clip plays instead of the
// clicks, a light haptic comes, and its own top ball rises as before.
namespace {

const std::set<std::string> kRefusing{"refuse_thud_1", "refuse_thud_2"};

class RefusedDropTest : public gametest::LevelSceneFixture {
protected:
    std::vector<std::string>& Played() {
        return dynamic_cast<engine::RecordingAudioDevice&>(world.audio()).played;
    }
    size_t LightImpacts() const {
        return static_cast<size_t>(std::count_if(
            haptics->played.begin(), haptics->played.end(),
            [](const auto& p) { return p.preset == sdk::HapticPreset::LightImpact; }));
    }
    // Taps `flask` and reports how far it strays from where it stands, in world units, over the
    // next half second.
    float TapAndWatch(size_t flask) {
        const glm::vec3 rest = Flask(flask)->transform()->position();
        TapFlask(flask);
        float strayed = glm::distance(Flask(flask)->transform()->position(), rest);
        for (int i = 0; i < 30; ++i) {
            world.Tick(kStep);
            strayed = std::max(strayed, glm::distance(Flask(flask)->transform()->position(), rest));
        }
        EXPECT_EQ(Flask(flask)->transform()->position(), rest) << "back where it stood";
        return strayed;
    }
};

TEST_F(RefusedDropTest, TheTappedFlaskShakesAThudPlaysAndALightHapticComesWithTheRelift) {
    float fullShake = 0.0f;
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "less motion" : "full motion");
        // Flask 0's top is b; flask 1's is a, so it refuses it.
        StartLevel(5, {"aab", "bba", "ab", ""});
        PlayerSettings settings;
        settings.reduceMotion = calm;
        SettingsSingleton::Instance()->Apply(settings);
        BallComponent* lifted = Flask(0)->Peek();
        TapFlask(0);
        Wait(0.4);
        Played().clear();
        haptics->played.clear();

        const float shake = TapAndWatch(1);
        Wait(0.5);
        EXPECT_EQ(Played().size(), 1u) << "the thud alone, no click";
        for (const std::string& clip : Played()) {
            EXPECT_TRUE(kRefusing.count(clip)) << clip;
        }
        EXPECT_EQ(LightImpacts(), 1u);
        // The convenient re-lift: flask 0's ball is back, flask 1's hangs.
        auto* mover = Zolvan::Bootstrap::GetSystem<MovingBallsSystem>();
        EXPECT_EQ(mover->Selected(), Flask(1));
        EXPECT_EQ(Flask(0)->Peek(), lifted);
        EXPECT_EQ(game().moveCommands.size(), 1u);
        if (calm) {
            EXPECT_GT(shake, 0.0f) << "still a visible no";
            EXPECT_LT(shake, 0.5f * fullShake);
        } else {
            EXPECT_GT(shake, 0.05f);
            fullShake = shake;
        }

        // A drop that is taken says none of it.
        Played().clear();
        haptics->played.clear();
        EXPECT_EQ(TapAndWatch(3), 0.0f);
        Wait(0.5);
        EXPECT_EQ(Flask(3)->Count(), 1);
        EXPECT_EQ(LightImpacts(), 0u);
        for (const std::string& clip : Played()) {
            EXPECT_FALSE(kRefusing.count(clip)) << clip;
        }
        Restart();
    }
}

}  // namespace
