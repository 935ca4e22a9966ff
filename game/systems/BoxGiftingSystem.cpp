/*
 * Moves the stored present progress on by one random step as the screen starts, and shows the step
 * from old to new. A rewarded video started from the gift button ends in OpenBox, which writes a
 * skin or coins to the player's data.
 */
#include "game/systems/BoxGiftingSystem.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "game/components/SkinPainting.hpp"
#include "game/services/AdsSingleton.hpp"
#include "game/systems/PlayerRewardingSystemV2.hpp"

void BoxGiftingSystem::OnInit() {
    engine::Weak<BoxGiftingSystem> self(this);
    screen->GetGiftButton()->onClick.AddListener([self] {
        AdsSingleton* ads = AdsSingleton::Instance();
        if (ads && self) {
            ads->ShowRewarded(self.Get(), &BoxGiftingSystem::OpenBox, "open_gift");
        }
    });
    glm::vec2 percents = HandlePercents();
    screen->Display(percents, {static_cast<float>(moneyRange.x), static_cast<float>(moneyRange.y)},
                    player->level + 1);
}

// Each call adds another step to the stored progress, so it runs once per OnInit.
glm::vec2 BoxGiftingSystem::HandlePercents() {
    float old = player->giftPercents;
    float sum = old + Zolvan::ZovidozaExtensions::FromMinMax(presentMinMax);
    // A full present clears the stored progress at once, opened or not.
    player->giftPercents = sum < 1.0f ? sum : 0.0f;
    // From 0.90 a step of 0.18 sums to 1.08: {0.90, 1.0} is returned while 0 is stored. From 0.50
    // it returns {0.50, 0.68} and stores 0.68.
    return {old, std::clamp(sum, 0.0f, 1.0f)};
}

void BoxGiftingSystem::OpenBox() {
    const VisualsConfig* skin = nullptr;
    // With moneyChance at 30, rolls below 30 leave skin null and fall through to the coins; at 0 a
    // skin is tried on every roll.
    if (engine::World::Current().random().Range(0, 100) >= moneyChance) {
        skin = PlayerRewardingSystemV2::PickNewSkin(*skinsConfig, *player);
    }
    // A player who owns every skin finds coins instead.
    if (!skin) {
        int coins = Zolvan::ZovidozaExtensions::FromMinMax(moneyRange);
        screen->DisplayMoneyGift(coins);
        player->currency.Add(coins);
        return;
    }
    size_t type = static_cast<size_t>(skin->SkinType());
    engine::GameObject* instance = nullptr;
    if (type < previewObjects.size() && previewObjects[type]) {
        instance = engine::Instantiate(previewObjects[type], screen->ScreenParent());
    }
    screen->DisplayUnlockedGift();
    if (!player->openSkinIds) {
        player->openSkinIds.emplace();
    }
    player->openSkinIds->push_back(skin->name());
    ChangeSkin(instance, skin);
}

void BoxGiftingSystem::ChangeSkin(engine::GameObject* preview, const VisualsConfig* config) {
    SkinPainting::PaintPreview(preview, config);
}
