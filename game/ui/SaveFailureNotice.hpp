#pragma once
#include "engine/core/Component.hpp"
#include "engine/tasks/Task.hpp"

namespace engine {
class GameObject;
class Transform;
struct Sprite;
}  // namespace engine

// Tells the player, once per run of failed saves (a full or read-only disk, a locked store),
// that progress could not be kept: a banner at the top of the screen for a few seconds as the
// next level starts. The game tries to save again after every level; the banner comes back only
// after a save has worked and another has failed. It never takes the pointer.
class SaveFailureNotice : public engine::Cloneable<SaveFailureNotice> {
public:
    static constexpr float kShowSeconds = 4.0f;

    void OnCloned(const engine::CloneMap& map) override;

    // Set by the builder: shown while the notice is.
    engine::GameObject* banner = nullptr;

protected:
    void Start() override;

private:
    engine::Task HideLater();
};

// Builds the notice, hidden, as a child of `canvas`: a banner (drawn with `panel`) holding the
// "saveNoticeText".
engine::GameObject* BuildSaveFailureNotice(engine::Transform* canvas, const engine::Sprite* panel);
