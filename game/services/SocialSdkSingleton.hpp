#pragma once
#include "framework/DontDestroySingleton.hpp"

// Starts the social / app-events SDK once per run and pauses the game while the SDK's own
// interface covers it.
class SocialSdkSingleton : public Zolvan::DontDestroySingleton<SocialSdkSingleton> {
public:
    void InitCallback();
    void OnHideGame(bool isGameShown);

protected:
    void Start() override;
};
