#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Clock.hpp"

namespace engine {
class MeshRenderer;
}

class GameExtensions {
public:
    // Tints one renderer through its property block ("_Color", or another colour property),
    // leaving the shared material and the block's other properties as they are.
    static void SetBlockColor(engine::MeshRenderer* renderer, glm::vec4 color,
                              const char* name = "_Color");
    // Takes a tint off again, so the renderer draws its material's own colour.
    static void ClearBlockColor(engine::MeshRenderer* renderer, const char* name = "_Color");
    // Sets one float of a renderer's property block, leaving the rest as it is.
    static void SetBlockFloat(engine::MeshRenderer* renderer, const char* name, float value);
    // Whole seconds from `time` to now on the UTC clock, the fraction dropped, never negative.
    static int GetPlayTime(engine::UtcTime time);
};
