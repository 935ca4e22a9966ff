#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "framework/DontDestroySingleton.hpp"
#include "game/configs/SFXConfig.hpp"

// The persistent sound service: a random one-shot per action type, silent while the player has
// turned sound off.
class SFXSingletonManager : public Zolvan::DontDestroySingleton<SFXSingletonManager> {
public:
    void PlaySFX(ActionType type);
    void CheckCollection();

    // Set with the scene.
    engine::AudioSource* source = nullptr;
    const SFXConfig* config = nullptr;

private:
    // Built on the first sound and kept for the whole run (the service outlives scene loads),
    // and again once clips have arrived since.
    std::optional<std::map<ActionType, std::vector<const engine::AudioClip*>>> sfxCollection;
    const SFXConfig* collectedFrom = nullptr;
    unsigned collectedRevision = 0;
};
