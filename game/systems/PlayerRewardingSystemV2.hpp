#pragma once
#include <optional>

#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "framework/ZovidozaExtensions.hpp"
#include "game/configs/GameSkinsConfig.hpp"
#include "game/configs/SoftCurrencyConfig.hpp"
#include "game/ui/NextUIScreenV2.hpp"
#include "game/ui/PlayerRewardingDTO.hpp"

// The reward with a gift: the level's coins, the multiplied bonus and a gift that fills a little
// with every level. A full gift opens for a rewarded video into coins or a skin not owned yet,
// or is given up and offered again next time.
class PlayerRewardingSystemV2 : public Zolvan::GameSystemWithScreen<NextUIScreenV2>,
                                public Zolvan::IIniting {
public:
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        GameSystemWithScreen::RegisterInjections(table);
        table.Field(skinsConfig);
        table.Field(currencyConfig);
    }

    void OnInit() override;
    // Grants the bonus and leaves the screen a little later.
    void OnRewardingSuccess();
    void OpenGift();
    void LoseGift();
    void ResetGift();

    const PlayerRewardingDTO* Data() const { return data ? &*data : nullptr; }

    // A skin of the catalogue the player does not own, drawn uniformly over the distinct ids;
    // null when every skin is owned.
    static const VisualsConfig* PickNewSkin(const GameSkinsConfig& skins,
                                            const Zolvan::PlayerData& player);

    // Set with the scene.
    int actionsPerFlask = 5;
    int freeLevels = 2;
    int adMult = 5;
    float giftPercents = 0.17f;
    int moneyChance = 75;
    Zolvan::IntPair moneyRange{40, 101};
    float waitTime = 0.5f;

private:
    engine::Task RewardingSuccess();

    std::optional<PlayerRewardingDTO> data;
    GameSkinsConfig* skinsConfig = nullptr;
    SoftCurrencyConfig* currencyConfig = nullptr;
};
