#pragma once
#include <functional>
#include <memory>

#include "sdk/social/SocialSdk.hpp"

namespace sdk {

// Stands in for the social SDK where there is none (desktop, browser, tests). Initialising
// succeeds unless told otherwise; the on-initialised callback comes on the next frame, like the
// real SDK's. It logs its start-up and counts app activations.
class SimulatedSocialSdk final : public SocialSdk {
public:
    SimulatedSocialSdk() = default;
    SimulatedSocialSdk(const SimulatedSocialSdk&) = delete;
    SimulatedSocialSdk& operator=(const SimulatedSocialSdk&) = delete;

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized,
              std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;

    // Whether the next Init works.
    void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
    // Raises the hide callback at once, as if the SDK's interface had covered (false) or
    // uncovered (true) the game.
    void SimulateHide(bool isGameShown);
    int activationCount() const { return activations_; }

private:
    bool initSucceeds_ = true;
    bool initialized_ = false;
    int activations_ = 0;
    std::function<void(bool)> onHideGame_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace sdk
