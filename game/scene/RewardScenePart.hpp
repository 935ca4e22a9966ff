#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Sprite.hpp"
#include "game/scene/ScenePart.hpp"
#include "game/systems/BoxGiftingSystem.hpp"
#include "game/systems/PlayerRewardingSystem.hpp"
#include "game/systems/PlayerRewardingSystemV2.hpp"
#include "game/systems/RateusSystem.hpp"
#include "game/ui/NextUIADBonusButton.hpp"
#include "game/ui/NextUIScreen.hpp"
#include "game/ui/NextUIScreenV2.hpp"
#include "game/ui/PresentBoxUIScreen.hpp"

namespace engine {
class GameObject;
}

// The screens after a won level and the rate-us prompt: the level reward (state Next), the
// reward with a gift (Next_v2), the present box (PresentBox) and the prompt (Rate), with their
// systems.
class RewardScenePart : public ScenePart {
public:
    // The screens' pictures, from skins/sprites.json.
    struct Art {
        std::array<const engine::Sprite*, 3> ratings{};  // fewest moves first
        const engine::Sprite* coin = nullptr;
        const engine::Sprite* coinStack = nullptr;
        const engine::Sprite* gift = nullptr;
        const engine::Sprite* rays = nullptr;
        const engine::Sprite* shine = nullptr;
        const engine::Sprite* star = nullptr;
        const engine::Sprite* close = nullptr;
        const engine::Sprite* panel = nullptr;
        const engine::Sprite* bonusButton = nullptr;
        const engine::Sprite* freeBonusButton = nullptr;
        const engine::Sprite* mainButton = nullptr;
        const engine::Sprite* lightButton = nullptr;
    };

    RewardScenePart();

    void ReadValues(SceneValues& values) override;
    std::string Check() const override;
    void Build(SceneBuildContext& context) override;

private:
    void MakePreviewTemplates(const GameAssets& assets);
    void FindArt(const GameAssets& assets);
    PlayerRewardingSystem* BuildNext(SceneBuildContext& context);
    PlayerRewardingSystemV2* BuildNextV2(SceneBuildContext& context);
    BoxGiftingSystem* BuildPresentBox(SceneBuildContext& context);
    RateusSystem* BuildRate(SceneBuildContext& context);
    NextUIADBonusButton* BonusButtonLook(engine::GameObject* button);

    // The authored components.
    PlayerRewardingSystem rewarding_;
    NextUIScreen nextScreen_;
    NextUIADBonusButton bonusButton_;
    PlayerRewardingSystemV2 rewardingV2_;
    NextUIScreenV2 nextScreenV2_;
    NextV2GiftUI giftUI_;
    glm::vec2 nextLevelPosition_{0.0f, 130.0f};
    BoxGiftingSystem boxGifting_;
    PresentBoxUIScreen presentScreen_;
    RateusSystem rateus_;
    // Coin ranges as written, [x, y]; moved into the systems once read.
    std::vector<int> giftMoneyRange_;
    std::vector<int> presentMoneyRange_;

    Art art_;
    // Templates of the skin previews of a gift, by VisualType; made with the first load.
    std::vector<engine::GameObject*> previewTemplates_;
};
