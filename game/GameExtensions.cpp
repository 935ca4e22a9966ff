#include "game/GameExtensions.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/World.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/MeshRenderer.hpp"

void GameExtensions::SetBlockColor(engine::MeshRenderer* renderer, glm::vec4 color,
                                   const char* name) {
    // One block reused for every tint: painting a board allocates nothing once it has grown.
    static engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetColor(name, color);
    renderer->SetPropertyBlock(block);
}

void GameExtensions::ClearBlockColor(engine::MeshRenderer* renderer, const char* name) {
    static engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.RemoveColor(name);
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
    // A clock moved back reads 0, one moved centuries on the longest an int holds.
    return static_cast<int>(std::clamp<int64_t>(seconds, 0, INT_MAX));
}
