/*
 * Fills one data record with coins, rating and gift progress and hands it to the screen after each
 * change. OnInit creates that record, so the bonus and gift methods, which dereference it
 * unchecked, must run after it. What the player keeps is written separately to the player's
 * currency, gift progress and owned skins.
 */
#include "game/systems/PlayerRewardingSystemV2.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "framework/CollectionExtensions.hpp"
#include "game/systems/PlayerRewardingSystem.hpp"
#include "game/systems/RateusSystem.hpp"

void PlayerRewardingSystemV2::OnInit() {
    if (!data) {
        data.emplace();
    }
    data->coinsMult = adMult;
    data->level = player->level;
    data->coins = Zolvan::ZovidozaExtensions::FromMinMax(currencyConfig->MinMaxCurrency());
    data->result = PlayerRewardingSystem::RatingIndex(*game, actionsPerFlask);
    data->lastGiftValue = player->giftPercents;
    // A gift at 0.95 plus 0.17 stops at 1; lastGiftValue still holds the 0.95 it came from.
    data->giftValue = std::clamp(player->giftPercents + giftPercents, 0.0f, 1.0f);
    data->freeplay = player->level < freeLevels;
    screen->UpdateUI(*data);
    player->currency.Add(data->coins);
    player->giftPercents = data->giftValue;
}

void PlayerRewardingSystemV2::OnRewardingSuccess() {
    engine::StartTask(this, RewardingSuccess());
}

engine::Task PlayerRewardingSystemV2::RewardingSuccess() {
    // This must precede the change of data->coins below: 20 coins at adMult 5 pay 80 more, then
    // the record shows 100.
    player->currency.Add(int64_t{data->coins} * (adMult - 1));
    data->bonusCoinsReceived = true;
    data->coins = Zolvan::CurrencyData::Saturated(int64_t{data->coins} * adMult);
    screen->UpdateUI(*data);
    co_await engine::Delay{screen->AnimationSpeed() + waitTime};
    RateusSystem::LeaveRewardScreen(RateusSystem::IsRateDue());
}

void PlayerRewardingSystemV2::OpenGift() {
    ResetGift();
    const VisualsConfig* skin = nullptr;
    // With the default of 75, a draw below 75 leaves skin null and pays coins.
    if (engine::World::Current().random().Range(0, 100) >= moneyChance) {
        skin = PickNewSkin(*skinsConfig, *player);
    }
    // A player who owns every skin finds coins instead.
    if (skin) {
        if (!player->openSkinIds) {
            player->openSkinIds.emplace();
        }
        player->openSkinIds->push_back(skin->name());
        data->skin = skin;
    } else {
        int coins = Zolvan::ZovidozaExtensions::FromMinMax(moneyRange);
        player->currency.Add(coins);
        data->giftCoins = coins;
    }
    data->giftReceived = true;
    player->giftPercents = 0.0f;
    screen->UpdateUI(*data);
}

// The player's giftPercents stays as it is, so a full gift is full again on the next reward
// screen; OpenGift is what empties it.
void PlayerRewardingSystemV2::LoseGift() {
    data->giftLost = true;
    ResetGift();
    screen->UpdateUI(*data);
}

void PlayerRewardingSystemV2::ResetGift() {
    data->giftValue = 0.0f;
    data->lastGiftValue = 0.0f;
}

const VisualsConfig* PlayerRewardingSystemV2::PickNewSkin(const GameSkinsConfig& skins,
                                                          const Zolvan::PlayerData& player) {
    static const std::vector<std::string> kNone;
    const std::vector<std::string>& owned = player.openSkinIds ? *player.openSkinIds : kNone;
    std::vector<std::string> ids;
    for (const VisualsConfig* skin : skins.Skins()) {
        const std::string& id = skin->name();
        // An id listed twice in the catalogue enters once, or it would have double the chance.
        if (std::find(ids.begin(), ids.end(), id) == ids.end() &&
            std::find(owned.begin(), owned.end(), id) == owned.end()) {
            ids.push_back(id);
        }
    }
    if (ids.empty()) {
        return nullptr;
    }
    return skins.Find(Zolvan::CollectionExtensions::GetRandom(ids));
}
