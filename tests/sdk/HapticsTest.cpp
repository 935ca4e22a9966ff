/*
 * Checks that haptic presets played through the global access point reach the engine installed by
 * the innermost live scope, in the order they were played.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "sdk/haptics/HapticFeedback.hpp"
#include "sdk/haptics/RecordingHaptics.hpp"

namespace {

using sdk::HapticPreset;
using Played = sdk::RecordingHaptics::Played;

TEST(HapticFeedback, PresetsReachTheInstalledEngineInOrderAndScopesNest) {
    engine::World world;
    auto outer = std::make_shared<sdk::RecordingHaptics>();
    auto inner = std::make_shared<sdk::RecordingHaptics>();
    {
        sdk::HapticFeedback::Scope outerScope(outer);
        sdk::HapticFeedback::Instance().Play(HapticPreset::SoftImpact, false);
        {
            sdk::HapticFeedback::Scope innerScope(inner);
            sdk::HapticFeedback::Instance().Play(HapticPreset::Success, true);
        }
        // The inner scope has ended, so this must land in the outer recorder again; the different
        // flag tells it apart from the inner Success.
        sdk::HapticFeedback::Instance().Play(HapticPreset::Success, false);
    }
    EXPECT_EQ(outer->played, (std::vector<Played>{{HapticPreset::SoftImpact, false},
                                                  {HapticPreset::Success, false}}));
    EXPECT_EQ(inner->played, (std::vector<Played>{{HapticPreset::Success, true}}));
}

}  // namespace
