/*
 * Plays moves on a small board and checks which sounds come out, in what order, and how they
 * interleave with signals and haptics. The recording audio device keeps a growing list of clip
 * names; the tests turn it into a string of letters, or use its length at a given moment as a
 * timestamp. The later tests call the sound service directly, to check its random choice, its
 * survival of a reload and clips that arrive late.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.hpp"
#include "framework/signals/Signals.hpp"
#include "game/services/SFXSingletonManager.hpp"
#include "game/signals/FlaskFinishedSignal.hpp"
#include "tests/game/LevelSceneFixture.hpp"

using ::testing::ElementsAre;

namespace {

const std::set<std::string> kPlacing{"place_pop_1", "place_pop_2", "place_click"};
const std::set<std::string> kCompleting{"complete_chime_1", "complete_chime_2"};
const std::set<std::string> kWinning{"level_arpeggio_1", "level_arpeggio_2"};

// Remembers, for every preset played, how many sounds had been played by then.
class OrderedHaptics final : public sdk::Haptics {
public:
    explicit OrderedHaptics(const engine::RecordingAudioDevice& audio) : audio_(audio) {}
    void Play(sdk::HapticPreset preset, bool) override {
        // The count is read at the moment of the call, so an entry with 3 means the haptic came
        // after the third sound and before the fourth.
        played.push_back({preset, audio_.played.size()});
    }
    std::vector<std::pair<sdk::HapticPreset, size_t>> played;

private:
    const engine::RecordingAudioDevice& audio_;
};

class SoundTest : public gametest::LevelSceneFixture {
protected:
    std::vector<std::string>& Played() {
        return dynamic_cast<engine::RecordingAudioDevice&>(world.audio()).played;
    }
    // The kind of each sound played from `from` on: P(lace), C(omplete) or L(evel), ? otherwise.
    std::string Kinds(size_t from = 0) {
        std::string kinds;
        for (size_t i = from; i < Played().size(); ++i) {
            const std::string& clip = Played()[i];
            // A clip in none of the sets becomes a question mark, so an unexpected sound breaks
            // the string comparison instead of going unnoticed.
            kinds += kPlacing.count(clip)      ? 'P'
                     : kCompleting.count(clip) ? 'C'
                     : kWinning.count(clip)    ? 'L'
                                               : '?';
        }
        return kinds;
    }

    // The order of declaration matters: the base fixture's world exists first, then this object,
    // which keeps a reference to its audio device, then the scope that is handed it.
    std::shared_ptr<OrderedHaptics> ordered = std::make_shared<OrderedHaptics>(
        dynamic_cast<engine::RecordingAudioDevice&>(world.audio()));
    sdk::HapticFeedback::Scope orderedScope{ordered};
};

TEST_F(SoundTest, EveryStepOfAMoveAndOfItsUndoClicks) {
    StartLevel(5, {"aab", "bba", "ab", "", ""});
    ASSERT_EQ(Kinds(), "");
    TapFlask(0);
    EXPECT_EQ(Kinds(), "P") << "the lift";
    TapFlask(3);
    Wait(0.7);
    EXPECT_EQ(Kinds(), "PP") << "and the drop";
    Button("undoButton")->Click();
    Wait(1.0);
    // Lift and drop gave two clicks, and undoing them adds two more.
    EXPECT_EQ(Kinds(), "PPPP") << "one for each undone step";
}

TEST_F(SoundTest, ACompletedFlaskChimesAfterItsSignalAndTheWinPlaysAfterItsHaptic) {
    StartLevel(5, {"aaa", "bbb", "ab", ""});
    std::vector<size_t> heardAtSignal;
    Zolvan::Signals::Get<FlaskFinishedSignal>().AddListener(
        [&](FlaskComponent*, int, bool finished) {
            if (finished) {
                heardAtSignal.push_back(Played().size());
            }
        },
        5);
    // The top b of flask 2 completes flask 1. Lift and drop are sounds 1 and 2, so the listener
    // stores 2, and reading from index 2 leaves just the chime.
    Move(2, 1);
    ASSERT_EQ(heardAtSignal.size(), 1u);
    EXPECT_EQ(Kinds(heardAtSignal[0]), "C") << "the chime follows the signal";
    Move(2, 0);
    ASSERT_TRUE(game().isBusy);
    EXPECT_EQ(Kinds(), "PPCPPCL");
    // The success haptic came right before the level sound, the soft ones after each chime.
    using sdk::HapticPreset;
    // Each move gives P, P, C, so the chimes are sounds 3 and 6. Success is also stamped 6,
    // because the level sound, the seventh, had not been played yet.
    EXPECT_THAT(ordered->played, ElementsAre(std::pair{HapticPreset::SoftImpact, size_t{3}},
                                             std::pair{HapticPreset::SoftImpact, size_t{6}},
                                             std::pair{HapticPreset::Success, size_t{6}}));
}

TEST_F(SoundTest, EveryClipOfATypeIsPlayedWithAboutEqualChance) {
    Start();
    SFXSingletonManager* sounds = SFXSingletonManager::Instance();
    ASSERT_NE(sounds, nullptr);
    Played().clear();
    for (int i = 0; i < 600; ++i) {
        sounds->PlaySFX(ActionType::PlacePuzzle);
    }
    std::map<std::string, int> counts;
    for (const std::string& clip : Played()) {
        counts[clip] += 1;
    }
    ASSERT_EQ(counts.size(), kPlacing.size());
    for (const auto& [clip, count] : counts) {
        EXPECT_TRUE(kPlacing.count(clip)) << clip;
        // With 600 even draws over three clips the standard deviation is about sqrt(600 * 1/3 *
        // 2/3) = 11.5, so a limit 60 away from 200 lies over five deviations out.
        EXPECT_GT(count, 140) << clip;  // 200 expected of each
        EXPECT_LT(count, 260) << clip;
    }
}

TEST_F(SoundTest, TheSoundServiceAndItsClipsOutliveASceneReload) {
    StartAt(5);
    SFXSingletonManager* sounds = SFXSingletonManager::Instance();
    ASSERT_NE(sounds, nullptr);
    sounds->PlaySFX(ActionType::CompleteLevel);
    Restart();
    ASSERT_EQ(State(), "Game");
    EXPECT_EQ(SFXSingletonManager::Instance(), sounds);
    EXPECT_EQ(world.FindObjectsOfType<SFXSingletonManager>(true).size(), 1u);
    // Taking the configuration away changes nothing: the clips were gathered once.
    sounds->config = nullptr;
    Played().clear();
    sounds->PlaySFX(ActionType::CompletePuzzle);
    EXPECT_THAT(Played(), ElementsAre(::testing::AnyOfArray(kCompleting)));
}

// The browser's clips arrive after its first frame, into groups the sound service may already
// have played from (silently): it plays a clip from the moment it is handed over.
TEST_F(SoundTest, AClipHandedOverAfterTheFirstSoundsIsPlayedFromThen) {
    StartLevel(5, {"aab", "bba", "ab", "", ""});
    SFXSingletonManager* sfx = SFXSingletonManager::Instance();
    ASSERT_TRUE(sfx);
    SFXConfig arriving("arriving");
    // The type is listed but has no clips yet: the first call must stay silent.
    arriving.variants.push_back({ActionType::PlacePuzzle, {}});
    sfx->config = &arriving;
    sfx->PlaySFX(ActionType::PlacePuzzle);
    EXPECT_EQ(Kinds(), "");

    arriving.variants[0].clips.push_back(assets->clip("place_click"));
    // The revision is raised after the clip is in the list, and the very next call has to play it.
    ++arriving.revision;
    sfx->PlaySFX(ActionType::PlacePuzzle);
    EXPECT_THAT(Played(), ElementsAre("place_click"));
}

}  // namespace
