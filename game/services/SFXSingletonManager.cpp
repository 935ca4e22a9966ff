/*
 * Plays a random clip for an action, taken from a map that is built from the config on first use.
 */
#include "game/services/SFXSingletonManager.hpp"

#include "engine/core/Log.hpp"
#include "framework/CollectionExtensions.hpp"
#include "game/services/SettingsSingleton.hpp"

void SFXSingletonManager::CheckCollection() {
    if (sfxCollection) {
        return;
    }
    // Created before the config check, so without a config the empty map counts as built; the
    // config must be set before the first sound.
    sfxCollection.emplace();
    if (!config) {
        return;
    }
    for (const SFXGroup& group : config->Variants()) {
        // If two groups share an action type, the first one stays.
        sfxCollection->emplace(group.actionType, group.clips);
    }
}

void SFXSingletonManager::PlaySFX(ActionType type) {
    if (!SettingsSingleton::Current().sound) {
        return;
    }
    CheckCollection();
    auto it = sfxCollection->find(type);
    if (it == sfxCollection->end() || it->second.empty() || !source) {
        // The sound assets are validated at load, so this is a set-up without sounds (a test).
        return;
    }
    const engine::AudioClip* clip = Zolvan::CollectionExtensions::GetRandom(it->second);
    source->PlayOneShot(*clip);
}
