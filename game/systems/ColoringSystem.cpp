#include "game/systems/ColoringSystem.hpp"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/BallSymbol.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "framework/signals/Signals.hpp"
#include "game/GameExtensions.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/signals/FlaskFinishedSignal.hpp"
#include "game/signals/OnSkinChangedSignal.hpp"
#include "game/signals/SettingsChangedSignal.hpp"

namespace {
// Each colour slot of a skin has a shape of its own, the same on every skin, so a colour keeps
// its shape across levels, skins and their shuffled colours.
float SymbolOf(int index, bool symbols) {
    return symbols ? static_cast<float>(index % engine::kBallSymbolCount + 1) : 0.0f;
}
}  // namespace

void ColoringSystem::OnInit() {
    Zolvan::Signals::Get<FlaskFinishedSignal>().AddListener(
        [this](FlaskComponent* flask, int index, bool finished) {
            ColorFlask(flask, index, finished);
        },
        0);
    Zolvan::Signals::Get<OnSkinChangedSignal>().AddListener(
        [this](VisualType type, const std::string& id) { OnSkinSelectedAdapter(type, id); }, 3);
    // Symbols switched on or off show on the board at once.
    Zolvan::Signals::Get<SettingsChangedSignal>().AddListener(
        [this](const PlayerSettings&) {
            for (FlaskComponent* flask : game->flasks) {
                ColorBalls(flask);
            }
        },
        0);
    SwitchVisual();
}

void ColoringSystem::SwitchVisual() {
    HandleIDs();
    HandleFlasks();
    ColorPlane();
    ColorBackground();
}

void ColoringSystem::HandleIDs() {
    // The range follows the level's colours, not its filled flasks: palettes put their most
    // distinct entries first, so a level of few colours, however spread, draws only from those.
    const auto colours =
        static_cast<int>(LevelRules::CountColours(game->levelConfig->Puzzles()).size());
    std::vector<int> ids(static_cast<size_t>(std::max(minColors, colours)));
    std::iota(ids.begin(), ids.end(), 0);
    if (player->level >= noShuffleLevels) {
        // Fisher-Yates on the shared generator: a fresh uniform permutation on every call.
        engine::Random& random = engine::World::Current().random();
        for (int i = static_cast<int>(ids.size()) - 1; i > 0; --i) {
            std::swap(ids[static_cast<size_t>(i)],
                      ids[static_cast<size_t>(random.Range(0, i + 1))]);
        }
    }
    ChangeBallIds(ids);
    ballVisualsConfig = game->skins.at(VisualType::Ball);
}

void ColoringSystem::ChangeBallIds(const std::vector<int>& randomIds) {
    for (FlaskComponent* flask : game->flasks) {
        for (BallComponent* ball : flask->Stack()) {
            auto at = std::find(randomIds.begin(), randomIds.end(), ball->Index());
            if (at != randomIds.end()) {
                ball->Setup(static_cast<int>(at - randomIds.begin()));
            }
        }
    }
}

void ColoringSystem::HandleFlasks() {
    for (FlaskComponent* flask : game->flasks) {
        ColorBalls(flask);
        ColorFlask(flask, flask->isEmpty() ? 0 : flask->Peek()->Index(), flask->IsFinished());
    }
}

void ColoringSystem::ColorBalls(FlaskComponent* flask) {
    const bool symbols = SettingsSingleton::Current().symbols;
    for (BallComponent* ball : flask->Stack()) {
        PaintBall(ball->gameObject()->GetComponent<engine::MeshRenderer>(), *ballVisualsConfig,
                  ball->Index(), symbols);
    }
}

void ColoringSystem::ColorFlask(FlaskComponent* flask, int index, bool finished) {
    auto* coloring = flask->gameObject()->GetComponent<FlaskColoringComponent>();
    if (!coloring || !ballVisualsConfig) {
        return;
    }
    glm::vec4 color = normalColor;
    if (finished && index >= 0 && index < ballVisualsConfig->VariantCount()) {
        auto i = static_cast<size_t>(index);
        color = ballVisualsConfig->UseMaterials()
                    ? ballVisualsConfig->MaterialVariants()[i].color
                    : ballVisualsConfig->ColorVariants()[i].flaskColor;
    }
    coloring->Color(color);
}

void ColoringSystem::ColorPlane() {
    if (!game->plane) {
        return;
    }
    if (auto* renderer = game->plane->GetComponentInChildren<engine::MeshRenderer>(true)) {
        renderer->sharedMaterial = game->skins.at(VisualType::Plane)->MainMaterial();
    }
}

void ColoringSystem::ColorBackground() {
    if (!game->background) {
        return;
    }
    if (auto* renderer = game->background->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        renderer->sprite = game->skins.at(VisualType::Background)->Sprite();
    }
}

void ColoringSystem::OnSkinSelectedAdapter(VisualType, const std::string&) {
    SwitchVisual();
}

void ColoringSystem::PaintBall(engine::MeshRenderer* renderer, const VisualsConfig& skin, int index,
                               bool symbols) {
    if (!renderer || index < 0 || index >= skin.VariantCount()) {
        return;
    }
    auto i = static_cast<size_t>(index);
    if (skin.UseMaterials()) {
        // A tint left by a tinted skin would be drawn over the whole material.
        renderer->sharedMaterial = skin.MaterialVariants()[i].material;
        GameExtensions::ClearBlockColor(renderer);
    } else {
        renderer->sharedMaterial = skin.MainMaterial();
        GameExtensions::SetBlockColor(renderer, skin.ColorVariants()[i].ballColor);
    }
    GameExtensions::SetBlockFloat(renderer, engine::kBallSymbolProperty, SymbolOf(index, symbols));
}

void ColoringSystem::PaintPreview(engine::GameObject* preview, const VisualsConfig* skin) {
    PaintPreview(preview, skin, SettingsSingleton::Current().symbols);
}

void ColoringSystem::PaintPreview(engine::GameObject* preview, const VisualsConfig* skin,
                                  bool symbols) {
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
