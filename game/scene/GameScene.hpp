#pragma once

namespace engine {
class World;
}

// Registers the game's one scene (build index 0) with the world.
void RegisterGameScene(engine::World& world);
