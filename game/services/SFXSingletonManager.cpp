#include "game/services/SFXSingletonManager.hpp"

#include "engine/core/Log.hpp"
#include "framework/CollectionExtensions.hpp"
#include "game/services/SettingsSingleton.hpp"

void SFXSingletonManager::CheckCollection() {
    // Gathered once; again only for another configuration or clips handed over since.
    if (sfxCollection &&
        (!config || (config == collectedFrom && config->revision == collectedRevision))) {
        return;
    }
    sfxCollection.emplace();
    collectedFrom = config;
    if (!config) {
        return;
    }
    collectedRevision = config->revision;
    for (const SFXGroup& group : config->Variants()) {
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
        // The sound assets are validated at load, so this is a set-up without sounds (a test),
        // or the browser's, whose clips are still on their way.
        return;
    }
    const engine::AudioClip* clip = Zolvan::CollectionExtensions::GetRandom(it->second);
    source->PlayOneShot(*clip);
}
