#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/RewardedVideoSdk.hpp"

namespace sdk {

// A local ad network: loads take a while and succeed or fail as configured, a shown "video" runs
// for a set length of game time and pays its reward when the viewer watches to the end. While a
// video plays, its state (playing, seconds left) is what the renderer draws as the full-screen
// overlay with a countdown and a close button; the close button calls CloseVideo.
class SimulatedRewardedVideoSdk final : public RewardedVideoSdk {
public:
    // Error codes of the failure events.
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotInitialized = -1;
    static constexpr int kErrorNotReady = -2;
    static constexpr int kErrorAlreadyShowing = -3;

    SimulatedRewardedVideoSdk() = default;
    SimulatedRewardedVideoSdk(const SimulatedRewardedVideoSdk&) = delete;
    SimulatedRewardedVideoSdk& operator=(const SimulatedRewardedVideoSdk&) = delete;

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize() override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options) override {
        dataProcessingOptions_ = options;
    }
    void SetAgeRestrictedUser(bool ageRestricted) override { ageRestrictedUser_ = ageRestricted; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }

    // --- how the simulated network and viewer behave --------------------------------------
    // With fill, loads succeed; without, they fail with kErrorNoFill.
    void SetFill(bool fill) { fill_ = fill; }
    bool fill() const { return fill_; }
    void SetLoadLatency(double seconds) { loadLatency_ = seconds; }
    double loadLatency() const { return loadLatency_; }
    void SetVideoLength(double seconds) { videoLength_ = seconds; }
    double videoLength() const { return videoLength_; }
    // When off, the viewer gives up half-way through each video and closes it without a reward.
    // Read when a video starts.
    void SetRewardOnFinish(bool reward) { rewardOnFinish_ = reward; }
    bool rewardOnFinish() const { return rewardOnFinish_; }
    void SetReward(AdReward reward) { reward_ = std::move(reward); }

    // --- the video on screen ---------------------------------------------------------------
    bool videoPlaying() const { return playing_; }
    // Countdown to the end of the video, in game seconds; 0 when none plays.
    double videoSecondsRemaining() const;
    // The viewer pressed close: the video ends at once, without a reward.
    void CloseVideo();

    // --- what the game asked for -----------------------------------------------------------
    const std::string& sdkKey() const { return sdkKey_; }
    bool initialized() const { return initialized_; }
    int loadRequestCount() const { return loadRequests_; }
    const std::optional<std::vector<std::string>>& dataProcessingOptions() const {
        return dataProcessingOptions_;
    }
    std::optional<bool> ageRestrictedUser() const { return ageRestrictedUser_; }
    std::optional<bool> doNotSell() const { return doNotSell_; }

private:
    enum class UnitState { Empty, Loading, Ready };
    struct AdUnit {
        UnitState state = UnitState::Empty;
        // Moves on with every load and show, so the timer of a replaced load does nothing.
        uint64_t generation = 0;
    };

    void FinishLoad(const std::string& adUnitId, uint64_t generation);
    void FinishVideo(uint64_t show, bool rewarded);
    void RaiseFailedToDisplay(const std::string& adUnitId, int errorCode);

    std::string sdkKey_;
    bool initialized_ = false;
    int loadRequests_ = 0;
    std::optional<std::vector<std::string>> dataProcessingOptions_;
    std::optional<bool> ageRestrictedUser_;
    std::optional<bool> doNotSell_;

    bool fill_ = true;
    double loadLatency_ = 0.5;
    double videoLength_ = 5.0;
    bool rewardOnFinish_ = true;
    AdReward reward_{"reward", 1};

    std::map<std::string, AdUnit> units_;
    bool playing_ = false;
    std::string playingAdUnit_;
    double videoEndTime_ = 0.0;
    // Moves on with every show and close, so the end timer of a closed video does nothing.
    uint64_t show_ = 0;

    // Pending callbacks hold a weak reference and skip themselves once this is gone.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace sdk
