#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/tasks/Task.hpp"
#include "framework/DontDestroySingleton.hpp"

// The persistent rewarded-video service: keeps one video loaded (retrying with growing delays),
// shows it on request, runs the caller's reward when the SDK reports it, and reports every step
// to analytics.
class AdsSingleton : public Zolvan::DontDestroySingleton<AdsSingleton> {
public:
    struct RewardedData {
        std::function<void()> callback;
        std::string reason;
    };

    void Init();
    void ShowRewarded(std::function<void()> callback, const std::string& reason);
    // The reward goes to `receiver`'s `reward` only if the receiver still exists when it arrives:
    // a video can outlast the scene it was asked in, and the next scene's object must not take
    // the old scene's reward. The one way the game asks for a video.
    template <class T>
    void ShowRewarded(T* receiver, void (T::*reward)(), const std::string& reason) {
        ShowRewarded(
            [weak = engine::Weak<T>(receiver), reward] {
                if (T* live = weak.Get()) {
                    (live->*reward)();
                }
            },
            reason);
    }
    static bool GetInternetConnection();

    void OnADClicked(const std::string& adType, const std::string& placement,
                     const std::string& result);
    void OnADStarted(const std::string& adType, const std::string& placement,
                     const std::string& result);
    void OnADWatched(const std::string& adType, const std::string& placement,
                     const std::string& result);

    bool IsInited() const { return isInited; }
    int RewardedRetry() const { return rewardedRetry; }

    // Configuration values, set with the scene.
    std::string sdkKey;
    std::string rewardedKey;

private:
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);
    void LoadRewardedAd();
    engine::Task RetryLoad();
    void Report(const char* event, const std::string& placement, const std::string& result);

    bool isInited = false;
    int rewardedRetry = 0;
    RewardedData rewardedData;
};
