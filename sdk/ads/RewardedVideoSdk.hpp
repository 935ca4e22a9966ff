#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "sdk/ads/AdReward.hpp"

namespace sdk {

// The rewarded-video ad SDK as the game uses it. Every event is raised on the main thread, from
// the engine's scheduler, and never from inside the call that caused it. Each load request ends
// in a loaded or a load-failed event (a newer request for the same ad unit replaces an older one
// still in flight), and each shown video ends in a closed or a failed-to-display event.
class RewardedVideoSdk {
public:
    virtual ~RewardedVideoSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the SDK; sdkInitialized follows.
    virtual void Initialize() = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Shows the loaded video of the ad unit full-screen and uses it up.
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // Privacy settings, set once the SDK is initialised.
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
    virtual void SetAgeRestrictedUser(bool ageRestricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    engine::Event<> sdkInitialized;
    // (adUnitId)
    engine::Event<const std::string&> rewardedAdLoaded;
    // (adUnitId, errorCode)
    engine::Event<const std::string&, int> rewardedAdLoadFailed;
    // (adUnitId, errorCode)
    engine::Event<const std::string&, int> rewardedAdFailedToDisplay;
    // (adUnitId): the video was closed, with or without a reward before it.
    engine::Event<const std::string&> rewardedAdClosed;
    // (adUnitId, reward): the viewer watched to the end; the closed event follows.
    engine::Event<const std::string&, const AdReward&> rewardedAdReceivedReward;
};

}  // namespace sdk
