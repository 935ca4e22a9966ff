#pragma once
#include <array>
#include <string>

#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/ScenePart.hpp"
#include "game/systems/ShopInitingSystem.hpp"
#include "game/systems/ShopSwipeSystem.hpp"
#include "game/ui/ShopCardHolder.hpp"
#include "game/ui/ShopSettings.hpp"

namespace engine {
class GameObject;
}

// The skins shop's share of the scene: its screen (category buttons, back button, coins, the
// card strips built on the first visit) and the shop state's systems.
class ShopScenePart : public ScenePart {
public:
    // Pictures of the shop's buttons, from skins/sprites.json.
    static constexpr const char* kSelectSprite = "shop_select";
    static constexpr const char* kSelectedSprite = "shop_selected";
    static constexpr const char* kCategorySprite = "shop_category";
    static constexpr const char* kCurrentCategorySprite = "shop_category_current";

    void ReadValues(SceneValues& values) override;
    std::string Check() const override;
    void Build(SceneBuildContext& context) override;

private:
    // The templates live for the whole run; they need the meshes and sprites, so they are made
    // on the first build. False (after one message) when a sprite is missing.
    bool MakeTemplates(const GameAssets& assets);

    ShopInitingSystem initing_;
    ShopSwipeSystem swipe_;
    ShopCardHolder holder_;

    bool templatesMade_ = false;
    std::array<const engine::Sprite*, 2> categorySprites_{};
    const engine::Sprite* coin_ = nullptr;
    const engine::Sprite* backdrop_ = nullptr;
    const engine::Sprite* lightButton_ = nullptr;
    std::array<ShopSettings, 3> settings_{};
    engine::GameObject* cardTemplate_ = nullptr;
    engine::GameObject* cardHolderTemplate_ = nullptr;
    engine::GameObject* bonusCardTemplate_ = nullptr;
    engine::GameObject* bonusPreviewTemplate_ = nullptr;
    engine::GameObject* extraButtonTemplate_ = nullptr;
    engine::Text* selectCaption_ = nullptr;
    engine::Text* watchCaption_ = nullptr;
    engine::Text* previewCaption_ = nullptr;
};
