#pragma once

namespace engine {

// Owns, advances and kills every running tween.
class TweenManager {
public:
    void Update(float deltaTime, float unscaledDeltaTime);
    void KillAll(bool complete);
};

}  // namespace engine
