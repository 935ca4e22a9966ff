#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

// The simulated ad network's "video": a full-screen panel with a countdown to the reward and a
// close button, shown exactly while the simulated SDK plays a video. It sits on an object that
// stays active and shows or hides its `screen` child. The panel takes every tap while it shows,
// so nothing reaches the game behind it. With a real ad SDK installed it never shows: the SDK
// draws its own.
class RewardedVideoOverlay : public engine::Cloneable<RewardedVideoOverlay> {
public:
    // After every system that may start a video during the frame, so it shows in that frame.
    int ExecutionOrder() const override { return 1000; }
    void OnCloned(const engine::CloneMap& map) override;

    // Set by the builder.
    engine::GameObject* screen = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Button* closeButton = nullptr;
    // The stand-in for the advertiser's film, slowly changing colour while it plays.
    engine::Image* videoImage = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(bool show);

    int shownSeconds_ = -1;
};

// Builds the overlay's widgets as the last child of `canvas`, hidden: a dark full-screen panel
// with a title, the "video" (drawn with `video`), the countdown and the "videoCloseButton"
// (drawn with `close`; plain tiles when the sprites are null).
engine::GameObject* BuildRewardedVideoOverlay(engine::Transform* canvas,
                                              const engine::Sprite* video = nullptr,
                                              const engine::Sprite* close = nullptr);
