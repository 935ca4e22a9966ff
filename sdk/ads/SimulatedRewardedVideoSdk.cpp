/*
 * Plays the part of an ad network with timers instead of a server. Loads and videos each schedule
 * a delayed callback carrying a counter value, and the callback acts only if the counter has not
 * moved since. Each ad unit goes from Empty through Loading to Ready, and showing a video empties
 * it again, so a new load is needed before the next show.
 */
#include "sdk/ads/SimulatedRewardedVideoSdk.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "sdk/core/CallLater.hpp"

namespace sdk {

namespace {
double GameTime() {
    return engine::World::Current().time().time;
}
}  // namespace

void SimulatedRewardedVideoSdk::Initialize() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    // Deferred, so listeners run after this call returns, although initialized() is already true.
    CallLater(0.0, alive_, [this] { sdkInitialized.Invoke(); });
}

void SimulatedRewardedVideoSdk::LoadRewardedAd(const std::string& adUnitId) {
    ++loadRequests_;
    AdUnit& unit = units_[adUnitId];
    // Only the newest request reports. With a latency of 0.5, requests at 0 and 0.3 get
    // generations 1 and 2: the timer at 0.5 finds 2 and stops, and the one at 0.8 answers.
    uint64_t generation = ++unit.generation;
    // Asking again for a video already loaded keeps it ready and simply confirms it.
    if (unit.state != UnitState::Ready) {
        unit.state = UnitState::Loading;
    }
    CallLater(loadLatency_, alive_,
              [this, adUnitId, generation] { FinishLoad(adUnitId, generation); });
}

void SimulatedRewardedVideoSdk::FinishLoad(const std::string& adUnitId, uint64_t generation) {
    AdUnit& unit = units_[adUnitId];
    if (unit.generation != generation) {
        return;
    }
    if (unit.state != UnitState::Ready) {
        // Both are read when the latency is over, so changing them during a load decides its
        // result.
        if (!initialized_ || !fill_) {
            unit.state = UnitState::Empty;
            rewardedAdLoadFailed.Invoke(adUnitId,
                                        initialized_ ? kErrorNoFill : kErrorNotInitialized);
            return;
        }
        unit.state = UnitState::Ready;
    }
    rewardedAdLoaded.Invoke(adUnitId);
}

bool SimulatedRewardedVideoSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    auto unit = units_.find(adUnitId);
    return unit != units_.end() && unit->second.state == UnitState::Ready;
}

void SimulatedRewardedVideoSdk::ShowRewardedAd(const std::string& adUnitId) {
    if (playing_) {
        RaiseFailedToDisplay(adUnitId, kErrorAlreadyShowing);
        return;
    }
    if (!IsRewardedAdReady(adUnitId)) {
        RaiseFailedToDisplay(adUnitId, kErrorNotReady);
        return;
    }
    AdUnit& unit = units_[adUnitId];
    unit.state = UnitState::Empty;
    // Drops a load still in flight for this unit, which would otherwise refill it.
    ++unit.generation;
    playing_ = true;
    playingAdUnit_ = adUnitId;
    videoEndTime_ = GameTime() + videoLength_;
    uint64_t show = ++show_;
    // Fixed at the start: a 5-second video ends after 5 seconds with a reward, or after 2.5
    // without.
    bool rewarded = rewardOnFinish_;
    CallLater(rewarded ? videoLength_ : videoLength_ / 2.0, alive_,
              [this, show, rewarded] { FinishVideo(show, rewarded); });
}

void SimulatedRewardedVideoSdk::FinishVideo(uint64_t show, bool rewarded) {
    if (!playing_ || show != show_) {
        return;
    }
    // Cleared before the events, so a listener can already show another video.
    playing_ = false;
    // A copy, because a show started by the reward listener overwrites the member.
    std::string adUnitId = playingAdUnit_;
    if (rewarded) {
        std::weak_ptr<const void> alive = alive_;
        rewardedAdReceivedReward.Invoke(adUnitId, reward_);
        // A reward listener may tear the SDK down (a test uninstalling it, the app quitting).
        if (alive.expired()) {
            return;
        }
    }
    rewardedAdClosed.Invoke(adUnitId);
}

void SimulatedRewardedVideoSdk::RaiseFailedToDisplay(const std::string& adUnitId, int errorCode) {
    CallLater(0.0, alive_, [this, adUnitId, errorCode] {
        rewardedAdFailedToDisplay.Invoke(adUnitId, errorCode);
    });
}

double SimulatedRewardedVideoSdk::videoSecondsRemaining() const {
    return playing_ ? std::max(0.0, videoEndTime_ - GameTime()) : 0.0;
}

void SimulatedRewardedVideoSdk::CloseVideo() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    // Makes the pending end timer stale, so the closed event is not raised twice and no reward
    // follows.
    ++show_;
    CallLater(0.0, alive_,
              [this, adUnitId = playingAdUnit_] { rewardedAdClosed.Invoke(adUnitId); });
}

}  // namespace sdk
