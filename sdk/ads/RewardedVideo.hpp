#pragma once
#include "sdk/ads/RewardedVideoSdk.hpp"
#include "sdk/ads/SimulatedRewardedVideoSdk.hpp"
#include "sdk/core/ServiceLocator.hpp"

namespace sdk {

// The rewarded-video SDK the game talks to: RewardedVideo::Instance().
using RewardedVideo = ServiceLocator<RewardedVideoSdk, SimulatedRewardedVideoSdk>;

}  // namespace sdk
