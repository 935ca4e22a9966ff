/*
 * Fills the board's list of flasks. At init the list is emptied and one pooled flask is set up for
 * each puzzle string of the level config; afterwards each bonus signal appends one more. The bonus
 * listener runs at 0, ahead of the placing system's at 1, so the new flask is already in the list
 * when the rows are laid out.
 */
#include "game/systems/FlaskCreatingSystem.hpp"

#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "framework/pooling/PoolingSystem.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/signals/BonusFlaskSignal.hpp"

void FlaskCreatingSystem::OnInit() {
    Zolvan::Signals::Get<BonusFlaskSignal>().AddListener([this] { CreateFlask(); }, 0);
    HandleFlasks();
}

void FlaskCreatingSystem::HandleFlasks() {
    game->flasks.clear();
    for (size_t i = 0; i < game->levelConfig->Puzzles().size(); ++i) {
        CreateFlask();
    }
}

void FlaskCreatingSystem::CreateFlask() {
    FlaskComponent* flask = nullptr;
    Zolvan::Pooling::PoolingSystem::GetComponent<FlaskComponent>(template_, flask);
    // With no flask from the pool the list stays as it was, so no null entry gets in.
    if (!flask) {
        return;
    }
    flask->Setup(flaskCapacity);
    game->flasks.push_back(flask);
    ChangeMaterialProperties(flask, 0);
    ChangeMaterialProperties(flask, 1);
}

void FlaskCreatingSystem::ChangeMaterialProperties(FlaskComponent* flask, int index) {
    engine::Transform* glass = flask->transform()->GetChild(index);
    auto* renderer = glass->gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        return;
    }
    // The child's index also picks the entry in the three two-element arrays, so it must be 0 or
    // 1.
    auto i = static_cast<size_t>(index);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetFloat("_Glossiness", shines[i]);
    block.SetFloat("_Reflection", reflection[i]);
    block.SetFloat("_Saturation", saturation[i]);
    renderer->SetPropertyBlock(block);
}
