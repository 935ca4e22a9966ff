/*
 * Shows a banner for a few seconds if a save has failed. The check is made once, in Start, so a
 * failure during play waits for the next notice to start. The component and its timer live on the
 * root while the banner is a child, so hiding the banner does not touch the object that runs the
 * task.
 */
#include "game/ui/SaveFailureNotice.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "framework/SaveExtension.hpp"
#include "game/content/PlayerText.hpp"
#include "game/ui/UiBuilders.hpp"

// Without this a clone would show and hide the original's banner.
void SaveFailureNotice::OnCloned(const engine::CloneMap& map) {
    banner = map.Remap(banner);
}

// The banner is tested first: without one, the || stops before TakeFailureNotice is called, and
// the notice is not taken with nothing to show it on.
void SaveFailureNotice::Start() {
    // Before the Bootstrap's start-up, so this start's own save attempts (none yet) do not count:
    // what failed is the save that ended the last level.
    if (!banner || !Zolvan::SaveExtension::TakeFailureNotice()) {
        return;
    }
    banner->SetActive(true);
    engine::StartTask(this, HideLater());
}

engine::Task SaveFailureNotice::HideLater() {
    co_await engine::Delay{kShowSeconds};
    banner->SetActive(false);
}

engine::GameObject* BuildSaveFailureNotice(engine::Transform* canvas, const engine::Sprite* panel) {
    engine::GameObject* root = scene_ui::Stretched("SaveFailureNotice", canvas);
    auto* notice = root->AddComponent<SaveFailureNotice>();
    engine::Image* banner = scene_ui::Icon("saveNotice", root->transform(), panel, {0.5f, 1.0f},
                                           {0.0f, -300.0f}, {960.0f, 190.0f});
    banner->color = {0.55f, 0.12f, 0.14f, 0.94f};
    scene_ui::Label(
        "saveNoticeText", banner->transform(),
        game::PlayerText(
            "save.failed",
            "Your progress could not be saved.\nThe game will try again after this level."),
        {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 170.0f}, 44.0f);
    notice->banner = banner->gameObject();
    // Hidden here so that a start with no failed save shows nothing; Start alone turns it on.
    notice->banner->SetActive(false);
    return root;
}
