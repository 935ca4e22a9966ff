#include "engine/tween/TweenManager.hpp"

namespace engine {

void TweenManager::Update(float, float) {}
void TweenManager::KillAll(bool) {}

}  // namespace engine
