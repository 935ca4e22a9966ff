/*
 * Brings the saved skin lists in line with the catalogue at scene start, then builds the map of
 * selected skins in the game data. The map is rebuilt from the saved selection on each skin change
 * signal, so that selection must be up to date by then.
 */
#include "game/systems/SkinLoadingSystem.hpp"

#include <algorithm>
#include <set>

#include "engine/core/Log.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/OnSkinChangedSignal.hpp"

void SkinLoadingSystem::OnInit() {
    Zolvan::Signals::Get<OnSkinChangedSignal>().AddListener(
        [this](VisualType type, const std::string& id) { OnSkinSelectedAdapter(type, id); }, 2);

    std::vector<std::string> baseIds;
    for (VisualsConfig* skin : baseSkins) {
        baseIds.push_back(skin->name());
    }
    // A missing or empty selection counts as a new player, and the base skins become both selected
    // and owned.
    if (!player->selectedSkins || player->selectedSkins->empty()) {
        player->selectedSkins = baseIds;
        player->openSkinIds = baseIds;
    } else {
        std::set<std::string> names;
        for (VisualsConfig* skin : skinsConfig->Skins()) {
            names.insert(skin->name());
        }
        // value_or copies the old list before emplace replaces it, so owned ids survive and a
        // missing list becomes empty.
        std::vector<std::string>& owned =
            player->openSkinIds.emplace(player->openSkinIds.value_or(std::vector<std::string>{}));
        // Unknown ids go before the repair below, so base skins it adds are not removed again.
        owned.erase(std::remove_if(owned.begin(), owned.end(),
                                   [&](const std::string& id) { return names.count(id) == 0; }),
                    owned.end());
        std::vector<std::string>& selected = *player->selectedSkins;
        // A record saved with a different number of skin types is repaired: missing slots take
        // the base skin of their type, extra slots are dropped.
        if (selected.size() != baseIds.size()) {
            engine::Log::Warning("The saved selection has " + std::to_string(selected.size()) +
                                 " skin slots instead of " + std::to_string(baseIds.size()) +
                                 "; repairing it");
            selected.resize(baseIds.size());
        }
        for (size_t i = 0; i < selected.size(); ++i) {
            VisualsConfig* skin = skinsConfig->Find(selected[i]);
            // The slot index is the skin type as a number, so a known skin in the wrong slot is
            // replaced just like an unknown id.
            if (!skin || static_cast<size_t>(skin->SkinType()) != i) {
                selected[i] = baseIds[i];
                if (std::find(owned.begin(), owned.end(), baseIds[i]) == owned.end()) {
                    owned.push_back(baseIds[i]);
                }
            }
        }
    }
    HandleDictinary();
}

void SkinLoadingSystem::HandleDictinary() {
    // Starting from an empty map leaves no stale entry; a selected id the catalogue lacks leaves
    // its type out.
    std::map<VisualType, VisualsConfig*> skins;
    for (const std::string& id : *player->selectedSkins) {
        if (VisualsConfig* skin = skinsConfig->Find(id)) {
            skins[skin->SkinType()] = skin;
        }
    }
    game->skins = std::move(skins);
}

void SkinLoadingSystem::OnSkinSelectedAdapter(VisualType, const std::string&) {
    HandleDictinary();
}
