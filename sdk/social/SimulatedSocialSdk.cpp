/*
 * Init keeps the hide callback at once but settles success in a later task. Until that task has
 * run, ActivateApp only warns, so activate from onInitialized or after it, once IsInitialized is
 * true.
 */
#include "sdk/social/SimulatedSocialSdk.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "sdk/core/CallLater.hpp"

namespace sdk {

void SimulatedSocialSdk::Init(std::function<void()> onInitialized,
                              std::function<void(bool isGameShown)> onHideGame) {
    engine::Log::Info("Social SDK: initialising");
    onHideGame_ = std::move(onHideGame);
    // The lambda holds a bare this; alive_ expires with the object, and the task then skips the
    // call.
    CallLater(0.0, alive_, [this, onInitialized = std::move(onInitialized)] {
        // Read when the task runs, so SetInitSucceeds still counts after Init until then.
        initialized_ = initSucceeds_;
        engine::Log::Info(initialized_ ? "Social SDK: initialised"
                                       : "Social SDK: initialisation failed");
        if (onInitialized) {
            onInitialized();
        }
    });
}

void SimulatedSocialSdk::ActivateApp() {
    if (!initialized_) {
        engine::Log::Warning("Social SDK: app activation ignored, the SDK is not initialised");
        return;
    }
    ++activations_;
    engine::Log::Info("Social SDK: app activated");
}

void SimulatedSocialSdk::SimulateHide(bool isGameShown) {
    if (onHideGame_) {
        onHideGame_(isGameShown);
    }
}

}  // namespace sdk
