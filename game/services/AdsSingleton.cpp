/*
 * Keeps a rewarded video loaded and passes the SDK's events back to the game. Init subscribes the
 * handlers and asks for the first load; after that a video that closed or failed to display asks
 * for the next one, and a failed load is retried after a delay. ShowRewarded stores the caller's
 * callback and reason for the handlers to use later, so one request is held at a time. Both keys
 * must be set before Init.
 */
#include "game/services/AdsSingleton.hpp"

#include <algorithm>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "sdk/ads/RewardedVideo.hpp"
#include "sdk/analytics/Analytics.hpp"

void AdsSingleton::Init() {
    // A second run would subscribe the handlers again, and one reward would then run the callback
    // twice.
    if (isInited) {
        return;
    }
    sdk::RewardedVideoSdk& ads = sdk::RewardedVideo::Instance();
    // The service lives for the whole run, and so do these subscriptions; they look it up by
    // handle all the same, so a test that tears the world down cannot leave them dangling.
    engine::Weak<AdsSingleton> self(this);
    // Added before Initialize so that the event is heard even if it is sent during that call.
    ads.sdkInitialized.AddListener([self] {
        if (!self) {
            return;
        }
        sdk::RewardedVideoSdk& sdk = sdk::RewardedVideo::Instance();
        sdk.SetDataProcessingOptions({});
        sdk.SetAgeRestrictedUser(false);
        engine::Log::Info("Ad SDK is initialised");
        sdk.SetDoNotSell(false);
    });
    ads.SetSdkKey(sdkKey);
    ads.Initialize();
    ads.rewardedAdClosed.AddListener([self](const std::string& unit) {
        if (self) {
            self->OnRewardedAdDismissedEvent(unit);
        }
    });
    ads.rewardedAdReceivedReward.AddListener([self](const std::string& unit, const sdk::AdReward&) {
        if (self) {
            self->OnRewardedAdReceivedRewardEvent(unit);
        }
    });
    ads.rewardedAdFailedToDisplay.AddListener([self](const std::string& unit, int code) {
        if (self) {
            self->OnRewardedAdFailedToDisplayEvent(unit, code);
        }
    });
    ads.rewardedAdLoadFailed.AddListener([self](const std::string& unit, int code) {
        if (self) {
            self->OnRewardedAdFailedEvent(unit, code);
        }
    });
    ads.rewardedAdLoaded.AddListener([self](const std::string& unit) {
        if (self) {
            self->OnRewardedAdLoadedEvent(unit);
        }
    });
    LoadRewardedAd();
    isInited = true;
}

bool AdsSingleton::GetInternetConnection() {
    return engine::World::Current().application().internetReachable();
}

void AdsSingleton::LoadRewardedAd() {
    sdk::RewardedVideo::Instance().LoadRewardedAd(rewardedKey);
}

void AdsSingleton::ShowRewarded(std::function<void()> callback, const std::string& reason) {
    bool ready = sdk::RewardedVideo::Instance().IsRewardedAdReady(rewardedKey);
    // Reported for both outcomes, so requests made while no video is ready are counted too.
    OnADClicked("rewarded", reason, ready ? "success" : "not_available");
    if (!ready) {
        // The callback is dropped, not kept until the video arrives; the caller has to ask again.
        LoadRewardedAd();
        return;
    }
    OnADStarted("rewarded", reason, "start");
    sdk::RewardedVideo::Instance().ShowRewardedAd(rewardedKey);
    rewardedData = {std::move(callback), reason};
}

void AdsSingleton::Report(const char* event, const std::string& placement,
                          const std::string& result) {
    sdk::Analytics::Instance().Report(event, {{"ad_type", std::string("rewarded")},
                                              {"placement", placement},
                                              {"result", result},
                                              {"connection", GetInternetConnection()}});
}

void AdsSingleton::OnADClicked(const std::string&, const std::string& placement,
                               const std::string& result) {
    Report("video_ads_available", placement, result);
}

void AdsSingleton::OnADStarted(const std::string&, const std::string& placement,
                               const std::string& result) {
    Report("video_ads_started", placement, result);
}

void AdsSingleton::OnADWatched(const std::string&, const std::string& placement,
                               const std::string& result) {
    Report("video_ads_watch", placement, result);
}

void AdsSingleton::OnRewardedAdLoadedEvent(const std::string&) {
    // The next failed load starts again from the shortest delay.
    rewardedRetry = 0;
}

void AdsSingleton::OnRewardedAdFailedEvent(const std::string&, int) {
    engine::StartTask(this, RetryLoad());
}

engine::Task AdsSingleton::RetryLoad() {
    ++rewardedRetry;
    // The delays are 2, 4, 8, 16, 32 and then 64 for further failures in a row: the first failure
    // makes the counter 1, and 1 << 1 is 2. The cap also keeps the shift within an int.
    int exponent = std::min(6, rewardedRetry);
    co_await engine::Delay{static_cast<double>(1 << exponent)};
    // The counter is 0 here if a load succeeded during the wait, and then no request is needed.
    if (rewardedRetry >= 1) {
        LoadRewardedAd();
    }
}

// The stored callback is not run, since a video that was not shown earns no reward.
void AdsSingleton::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
    LoadRewardedAd();
    OnADWatched("rewarded", rewardedData.reason, "failed");
}

void AdsSingleton::OnRewardedAdDismissedEvent(const std::string&) {
    LoadRewardedAd();
}

void AdsSingleton::OnRewardedAdReceivedRewardEvent(const std::string&) {
    // Reported before the callback runs, because the callback may start a request that replaces
    // the stored reason.
    OnADWatched("rewarded", rewardedData.reason, "watched");
    if (rewardedData.callback) {
        // Copied: the reward may start another request that replaces the stored one.
        std::function<void()> callback = rewardedData.callback;
        callback();
    }
}
