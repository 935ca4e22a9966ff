#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "game/configs/ColorGroup.hpp"
#include "game/configs/MaterialGroup.hpp"
#include "game/configs/VisualType.hpp"

namespace engine {
class Material;
struct Sprite;
}  // namespace engine

// One skin. Its id is its asset name.
class VisualsConfig : public engine::Asset {
public:
    using engine::Asset::Asset;

    VisualType SkinType() const { return skinType; }
    bool UseMaterials() const { return useMaterials; }
    const engine::Sprite* Sprite() const { return sprite; }
    const engine::Material* MainMaterial() const { return mainMaterial; }
    const std::vector<ColorGroup>& ColorVariants() const { return colorVariants; }
    const std::vector<MaterialGroup>& MaterialVariants() const { return materialVariants; }
    // Colours a ball skin can paint: the variants of the kind it uses.
    int VariantCount() const {
        return static_cast<int>(useMaterials ? materialVariants.size() : colorVariants.size());
    }

    bool useMaterials = false;
    VisualType skinType = VisualType::Ball;
    const engine::Sprite* sprite = nullptr;
    const engine::Material* mainMaterial = nullptr;
    std::vector<ColorGroup> colorVariants;
    std::vector<MaterialGroup> materialVariants;
    // A ball skin's colours as a screen reader names them, one per variant; empty when the skin
    // names none.
    std::vector<std::string> colorNames;
};
