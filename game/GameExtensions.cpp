/*
 * Changes one entry of a renderer's property block by reading the block, editing it and writing it
 * back, and measures elapsed time against the world's clock.
 */
#include "game/GameExtensions.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/MeshRenderer.hpp"

void GameExtensions::SetBlockColor(engine::MeshRenderer* renderer, glm::vec4 color) {
    // One block reused for every tint: painting a board allocates nothing once it has grown.
    static engine::MaterialPropertyBlock block;
    // Reading first replaces what the previous renderer left in the static block, so only the
    // edited entry differs when it is written back.
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", color);
    renderer->SetPropertyBlock(block);
}

void GameExtensions::ClearBlockColor(engine::MeshRenderer* renderer) {
    static engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.RemoveColor("_Color");
    renderer->SetPropertyBlock(block);
}

void GameExtensions::SetBlockFloat(engine::MeshRenderer* renderer, const char* name, float value) {
    static engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetFloat(name, value);
    renderer->SetPropertyBlock(block);
}

int GameExtensions::GetPlayTime(engine::UtcTime time) {
    auto elapsed = engine::World::Current().clock().UtcNow() - time;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    // A start time ahead of the clock gives a negative difference, which becomes 0 here: -5 gives
    // 0, 90 stays 90.
    return static_cast<int>(std::max<int64_t>(0, seconds));
}
