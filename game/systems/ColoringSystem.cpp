/*
 * Repaints the whole board through SwitchVisual, at start and on each skin selection: ball indices
 * are remapped first, then balls, flasks, plane and background are coloured from the selected
 * skins. Two narrower paths skip the remapping: a finished-flask signal recolours one flask, and a
 * settings change repaints the balls.
 */
#include "game/systems/ColoringSystem.hpp"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/components/SkinPainting.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/signals/FlaskFinishedSignal.hpp"
#include "game/signals/OnSkinChangedSignal.hpp"
#include "game/signals/SettingsChangedSignal.hpp"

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

// HandleIDs goes first because it sets both the ball indices and ballVisualsConfig, which
// HandleFlasks paints from.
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
    // With minColors at 7, a level of 4 colours gets the ids 0 to 6 and one of 9 colours gets 0 to
    // 8.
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

// A ball's new index is the position of its old one in the list: with {2, 0, 1}, 0 becomes 1, 1
// becomes 2 and 2 becomes 0. As no id repeats, two colours never merge into one. An index not in
// the list stays as it is. The remapping starts from the present indices, so a later call builds
// on the earlier one.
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
        // An empty flask has no ball to peek at, so 0 is passed; the index only matters for a
        // finished flask.
        ColorFlask(flask, flask->isEmpty() ? 0 : flask->Peek()->Index(), flask->IsFinished());
    }
}

void ColoringSystem::ColorBalls(FlaskComponent* flask) {
    const bool symbols = SettingsSingleton::Current().symbols;
    for (BallComponent* ball : flask->Stack()) {
        SkinPainting::PaintBall(ball->gameObject()->GetComponent<engine::MeshRenderer>(),
                                *ballVisualsConfig, ball->Index(), symbols);
    }
}

void ColoringSystem::ColorFlask(FlaskComponent* flask, int index, bool finished) {
    auto* coloring = flask->gameObject()->GetComponent<FlaskColoringComponent>();
    if (!coloring || !ballVisualsConfig) {
        return;
    }
    // Stays in use for an unfinished flask, and for an index outside the skin's variants, which
    // would otherwise read past the end of the list.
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

// The type and id are ignored: whichever skin was chosen, everything is repainted, and from
// noShuffleLevels on the ball colours are shuffled anew.
void ColoringSystem::OnSkinSelectedAdapter(VisualType, const std::string&) {
    SwitchVisual();
}
