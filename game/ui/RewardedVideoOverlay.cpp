/*
 * Builds the panel of the simulated rewarded video and keeps it in step with the SDK by polling.
 * Each Update asks whether a video is playing and how long it has left, then switches the `screen`
 * child and redraws the colour and countdown. The close button only tells the SDK to stop; the
 * panel goes when a later Update sees that nothing plays. The component sits on the root and not
 * on `screen`, because hiding its own object would stop the polling that must show it again.
 */
#include "game/ui/RewardedVideoOverlay.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/PlayerText.hpp"
#include "sdk/ads/RewardedVideo.hpp"

namespace {

// Null when the installed SDK is not the simulated one, so callers must test the result. It is
// looked up at every use, and no pointer to the SDK is kept.
sdk::SimulatedRewardedVideoSdk* SimulatedSdk() {
    return dynamic_cast<sdk::SimulatedRewardedVideoSdk*>(&sdk::RewardedVideo::Instance());
}

// Anchors are fractions of the parent. From {0, 0} to {1, 1} with a size of zero the widget fills
// its parent; with two equal anchors `size` is its own size and `position` the offset from that
// point.
engine::GameObject* Widget(const char* name, engine::Transform* parent, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

engine::Text* AddText(engine::GameObject* object, const std::string& text, float fontSize) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

}  // namespace

// The copied pointers still name the original's widgets, and a clone that kept them would drive
// the original's panel. A new widget pointer needs its own line here.
void RewardedVideoOverlay::OnCloned(const engine::CloneMap& map) {
    screen = map.Remap(screen);
    countdownText = map.Remap(countdownText);
    closeButton = map.Remap(closeButton);
    videoImage = map.Remap(videoImage);
}

void RewardedVideoOverlay::Start() {
    if (closeButton) {
        closeButton->onClick.AddListener([] {
            if (sdk::SimulatedRewardedVideoSdk* ads = SimulatedSdk()) {
                ads->CloseVideo();
            }
        });
    }
    // Starts hidden whatever state the scene left the panel in; Update shows it if a video is
    // already playing.
    Show(false);
}

void RewardedVideoOverlay::Update() {
    sdk::SimulatedRewardedVideoSdk* ads = SimulatedSdk();
    bool playing = ads && ads->videoPlaying();
    // Show runs only when the state differs, so the overlay is moved to the front once per video
    // and not every frame. Without a screen it is called each time and returns at once.
    if (!screen || screen->activeSelf() != playing) {
        Show(playing);
    }
    // This also guards the use of `ads` below: playing is true only when the pointer is not null.
    if (!playing) {
        return;
    }
    const auto remaining = static_cast<float>(ads->videoSecondsRemaining());
    if (videoImage) {
        // Three hues a few seconds apart, so the "film" visibly runs.
        const float phase = remaining * 1.3f;
        // Each channel swings between 0.5 and 1.0. The offsets 2.1 and 4.2 are about one and two
        // thirds of a full turn of 6.28, so the channels peak in turn, and one cycle takes about
        // 4.8 seconds.
        videoImage->color = {0.75f + 0.25f * std::sin(phase),
                             0.75f + 0.25f * std::sin(phase + 2.1f),
                             0.75f + 0.25f * std::sin(phase + 4.2f), 1.0f};
    }
    if (!countdownText) {
        return;
    }
    // Rounded up, so 2.3 seconds left reads 3 and 0 appears only when no time is left.
    int seconds = static_cast<int>(std::ceil(remaining));
    // Rewritten only when the number changes, so a playing video costs no string per frame.
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdownText->text =
            game::PlayerText("video.countdown", "Reward in {0}", {std::to_string(seconds)});
    }
}

void RewardedVideoOverlay::Show(bool show) {
    if (!screen) {
        return;
    }
    if (show) {
        // On top of every screen opened since the overlay was built.
        engine::Transform* self = transform();
        if (self->parent()) {
            // childCount includes this object, so with five children the last place is index 4.
            self->SetSiblingIndex(self->parent()->childCount() - 1);
        }
        // No countdown value is -1, so the next Update must write the text, even if the last video
        // stopped at the number this one starts with.
        shownSeconds_ = -1;
    }
    screen->SetActive(show);
}

engine::GameObject* BuildRewardedVideoOverlay(engine::Transform* canvas,
                                              const engine::Sprite* video,
                                              const engine::Sprite* close) {
    engine::GameObject* root =
        Widget("RewardedVideoOverlay", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0, 0});
    auto* overlay = root->AddComponent<RewardedVideoOverlay>();

    engine::GameObject* screen =
        Widget("Screen", root->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0, 0});
    auto* panel = screen->AddComponent<engine::Image>();
    panel->color = {0.02f, 0.02f, 0.05f, 0.96f};
    panel->raycastTarget = true;
    overlay->screen = screen;
    engine::Transform* s = screen->transform();

    AddText(Widget("title", s, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 480.0f}, {900.0f, 140.0f}),
            game::PlayerText("video.title", "Rewarded video"), 76.0f);
    engine::GameObject* film =
        Widget("video", s, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 100.0f}, {1000.0f, 562.0f});
    overlay->videoImage = film->AddComponent<engine::Image>();
    overlay->videoImage->sprite = video;
    // Taps on the film pass to the panel behind it, which takes them.
    overlay->videoImage->raycastTarget = false;
    // The 3 is only a first text; the first Update of a playing video replaces it with the real
    // count.
    overlay->countdownText =
        AddText(Widget("countdown", s, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -290.0f}, {900, 120}),
                game::PlayerText("video.countdown", "Reward in {0}", {"3"}), 64.0f);

    engine::GameObject* closeObject =
        Widget("videoCloseButton", s, {1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -150.0f}, {140, 140});
    auto* closeImage = closeObject->AddComponent<engine::Image>();
    closeImage->sprite = close;
    closeImage->color = {1.0f, 1.0f, 1.0f, 0.95f};
    overlay->closeButton = closeObject->AddComponent<engine::Button>();
    overlay->closeButton->label = game::PlayerText("video.close", "Close the video");
    // Without a sprite the button is a plain light tile, so a dark X marks what it does.
    if (!close) {
        AddText(Widget("Label", closeObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {140, 140}),
                "X", 64.0f)
            ->color = {0.1f, 0.1f, 0.15f, 1.0f};
    }

    // Only the child is hidden. The root stays active, so Update can run and show the panel.
    screen->SetActive(false);
    return root;
}
