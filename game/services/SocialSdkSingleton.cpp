/*
 * Initialises the social SDK, or just activates the app when that is already done, and stops game
 * time while the SDK's interface is shown.
 */
#include "game/services/SocialSdkSingleton.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "sdk/social/Social.hpp"

void SocialSdkSingleton::Start() {
    sdk::SocialSdk& social = sdk::Social::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The callbacks may arrive after this object is gone; the weak handle then makes them do
    // nothing.
    engine::Weak<SocialSdkSingleton> self(this);
    social.Init(
        [self] {
            if (self) {
                self->InitCallback();
            }
        },
        [self](bool isGameShown) {
            if (self) {
                self->OnHideGame(isGameShown);
            }
        });
}

void SocialSdkSingleton::InitCallback() {
    sdk::SocialSdk& social = sdk::Social::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        engine::Log::Error("Failed to initialize the social SDK");
    }
}

void SocialSdkSingleton::OnHideGame(bool isGameShown) {
    // Returning to the game sets the scale to 1, whatever it was before the pause.
    engine::World::Current().time().timeScale = isGameShown ? 1.0f : 0.0f;
}
