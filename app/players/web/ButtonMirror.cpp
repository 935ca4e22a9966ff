/*
 * Sync carries the game's buttons out to the page as a JSON array, and Press brings a press back
 * in as a pointer down and up on the canvas. Both go by what UIEventSystem says a finger can
 * reach. Only Sync keeps state; Press looks its button up afresh by name.
 */
#include "app/players/web/ButtonMirror.hpp"

#include <emscripten.h>

#include "engine/core/GameObject.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/web/WebCanvas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIEventSystem.hpp"

// clang-format off
EM_JS(void, flasksort_buttons, (const char* json), {
    if (typeof Module["onButtons"] === "function") {
        Module["onButtons"](JSON.parse(UTF8ToString(json)));
    }
});
// clang-format on

void ButtonMirror::Sync(double now) {
    if (now < nextLook_) {
        return;
    }
    // Counted from this look, not from the turn that was due: a look at 5.03 makes the next one
    // wait until 5.13.
    nextLook_ = now + kLookEvery;
    engine::Json buttons = engine::Json::Array();
    for (const engine::Button* button : engine::UIEventSystem::ReachableButtons()) {
        const std::string label = engine::UIEventSystem::LabelOf(button);
        if (label.empty()) {
            continue;  // nothing a reader could say for it
        }
        engine::Json entry = engine::Json::Object();
        entry.Set("name", engine::Json::String(button->gameObject()->name()));
        entry.Set("label", engine::Json::String(label));
        entry.Set("interactable", engine::Json::Bool(button->interactable));
        buttons.Push(std::move(entry));
    }
    std::string text = buttons.Dump();
    // handed_ starts empty while an empty array still dumps as text, so the first look reaches the
    // page even without buttons.
    if (text != handed_) {
        handed_ = std::move(text);
        flasksort_buttons(handed_.c_str());
    }
}

std::string ButtonMirror::Press(engine::WebCanvas& canvas, const std::string& name) {
    engine::Json answer = engine::Json::Object();
    engine::Button* button = engine::UIEventSystem::FindVisibleButton(name);
    if (!button) {
        answer.Set("why", engine::Json::String("is not shown"));
        return answer.Dump();
    }
    engine::UIEventSystem::Reach reach = engine::UIEventSystem::FingerReach(button);
    if (!reach.point) {
        answer.Set("why", engine::Json::String(reach.why));
        return answer.Dump();
    }
    canvas.PointerDown(*reach.point);
    canvas.PointerUp(*reach.point);
    // Read before the next frame delivers the tap, so the click's own effects cannot change the
    // answer.
    answer.Set("clicked", engine::Json::Bool(button->interactable));
    return answer.Dump();
}
