/*
 * Keeps the player's coins, owned skins and selected skins in step with the shop screen. OnInit
 * runs on every entry, but listeners and cards are set up only once. A purchase arrives as a
 * signal, changes the player data, and is announced through OnSkinChangedSignal, which this system
 * and the screen both hear.
 */
#include "game/systems/ShopInitingSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/OnSkinBought.hpp"
#include "game/signals/OnSkinChangedSignal.hpp"
#include "game/systems/MoneyUpdatingSystem.hpp"

void ShopInitingSystem::OnInit() {
    // Creates the skin lists and hands them to the screen before Init builds it; OnSkinBought also
    // relies on them existing.
    UpdateSkins();
    // A second round of listeners would charge each purchase twice.
    if (!isInited) {
        auto& changed = Zolvan::Signals::Get<OnSkinChangedSignal>();
        changed.AddListener(
            [this](VisualType type, const std::string& id) { OnSkinSelected(type, id); }, 1);
        ShopUIScreen* shop = screen;
        changed.AddListener(
            [shop](VisualType type, const std::string& id) { shop->Select(type, id); }, 0);
        // The leading :: picks the signal type; inside this class the plain name means the method.
        Zolvan::Signals::Get<::OnSkinBought>().AddListener(
            [this](VisualType type, const std::string& id, int price) {
                OnSkinBought(type, id, price);
            },
            0);
        screen->Init(skinsConfig, bonusMoney, showButtonOnTop, startPrice, increasePrice);
        isInited = true;
    }
    SwitchCamera(true);
    UpdateMoney();
}

void ShopInitingSystem::SwitchCamera(bool toShop) {
    if (game->camera) {
        game->camera->gameObject()->SetActive(!toShop);
    }
    if (shopCamera) {
        shopCamera->SetActive(toShop);
    }
}

// The screen receives pointers to the player's own lists, not copies, so the lists have to exist
// first. A new player starts with empty ones.
void ShopInitingSystem::UpdateSkins() {
    if (!player->selectedSkins) {
        player->selectedSkins.emplace();
    }
    if (!player->openSkinIds) {
        player->openSkinIds.emplace();
    }
    screen->UpdateSkins(&*player->selectedSkins, &*player->openSkinIds);
}

void ShopInitingSystem::UpdateMoney() {
    screen->UpdateMoney(player->currency.money);
}

void ShopInitingSystem::OnSkinBought(VisualType type, const std::string& id, int price) {
    // Widened to 64 bits before the sign changes, so the negation cannot overflow. The balance is
    // not checked here.
    player->currency.Add(-int64_t{price});
    std::vector<std::string>& owned = *player->openSkinIds;
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
        owned.push_back(id);
    }
    // Selects directly, so the choice is stored before any listener of the signal runs. The
    // dispatch then reaches OnSkinSelected again, which only writes the same id once more.
    OnSkinSelected(type, id);
    Zolvan::Signals::Get<OnSkinChangedSignal>().Dispatch(type, id);
    UpdateMoney();
    // Paid for is owned, even if the game ends before the level does.
    Zolvan::Bootstrap::SavePlayerData();
}

void ShopInitingSystem::OnSkinSelected(VisualType type, const std::string& id) {
    auto slot = static_cast<size_t>(type);
    std::vector<std::string>& selected = *player->selectedSkins;
    // A type beyond the end of the list is ignored and the list does not grow.
    if (slot < selected.size()) {
        selected[slot] = id;
    }
    UpdateSkins();
}

void ShopInitingSystem::OnBonusMoney() {
    player->currency.Add(bonusMoney);
    Zolvan::Bootstrap::SavePlayerData();
    UpdateMoney();
    // The money display outside the shop is refreshed separately, and skipped when its system is
    // not there.
    if (auto* hud = Zolvan::Bootstrap::GetSystem<MoneyUpdatingSystem>()) {
        hud->UpdateMoney();
    }
}
