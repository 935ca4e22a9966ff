/*
 * Puts a skin's materials, tints and symbols on the objects that show it. PaintPreview chooses its
 * target by skin type: the sprite of an image, the first mesh found for a plane, or a row of balls
 * that each go through PaintBall. The shorter overload only adds the player's symbols setting.
 */
#include "game/components/SkinPainting.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/BallSymbol.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/GameExtensions.hpp"
#include "game/configs/VisualsConfig.hpp"
#include "game/services/SettingsSingleton.hpp"

namespace {
// Each colour slot of a skin has a shape of its own, the same on every skin, so a colour keeps
// its shape across levels, skins and their shuffled colours.
float SymbolOf(int index, bool symbols) {
    // Shapes count from 1 because 0 stands for no symbol, and they start over after the last one:
    // were there 8 shapes, index 7 would give 8 and index 8 would give 1.
    return symbols ? static_cast<float>(index % engine::kBallSymbolCount + 1) : 0.0f;
}
}  // namespace

namespace SkinPainting {

void PaintBall(engine::MeshRenderer* renderer, const VisualsConfig& skin, int index, bool symbols) {
    if (!renderer || index < 0 || index >= skin.VariantCount()) {
        return;
    }
    auto i = static_cast<size_t>(index);
    if (skin.UseMaterials()) {
        // A tint left by a tinted skin would be drawn over the whole material.
        renderer->sharedMaterial = skin.MaterialVariants()[i].material;
        GameExtensions::ClearBlockColor(renderer);
    } else {
        // All balls of a tinted skin share the main material, so the colour has to be set on the
        // renderer.
        renderer->sharedMaterial = skin.MainMaterial();
        GameExtensions::SetBlockColor(renderer, skin.ColorVariants()[i].ballColor);
    }
    // Written even with symbols off, because the 0 replaces a symbol left by an earlier paint.
    GameExtensions::SetBlockFloat(renderer, engine::kBallSymbolProperty, SymbolOf(index, symbols));
}

void PaintPreview(engine::GameObject* preview, const VisualsConfig* skin) {
    PaintPreview(preview, skin, SettingsSingleton::Current().symbols);
}

void PaintPreview(engine::GameObject* preview, const VisualsConfig* skin, bool symbols) {
    if (!preview || !skin) {
        return;
    }
    switch (skin->SkinType()) {
        case VisualType::Background:
            if (auto* image = preview->GetComponent<engine::Image>()) {
                image->sprite = skin->Sprite();
            }
            break;
        case VisualType::Plane:
            if (auto* renderer = preview->GetComponentInChildren<engine::MeshRenderer>(true)) {
                renderer->sharedMaterial = skin->UseMaterials() && !skin->MaterialVariants().empty()
                                               ? skin->MaterialVariants()[0].material
                                               : skin->MainMaterial();
            }
            break;
        case VisualType::Ball: {
            engine::Transform* root = preview->transform();
            // A preview without children is itself the ball and shows colour 0. Otherwise child k
            // takes colour k, and PaintBall skips children that have no renderer or lie past the
            // skin's last variant.
            if (root->childCount() == 0) {
                PaintBall(preview->GetComponent<engine::MeshRenderer>(), *skin, 0, symbols);
            }
            for (int k = 0; k < root->childCount(); ++k) {
                PaintBall(root->GetChild(k)->gameObject()->GetComponent<engine::MeshRenderer>(),
                          *skin, k, symbols);
            }
            break;
        }
    }
}

}  // namespace SkinPainting
