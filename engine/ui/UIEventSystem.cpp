/*
 * Turns the pointer input of each frame into button clicks, and tells which buttons and texts are
 * visible, hit or within a finger's reach. Hit tests and listings share one walk over the canvases
 * in draw order, so the last match is the topmost. Update passes the input on to PointerDown,
 * Travel and PointerUp, which share the pressed button, the place it was pressed and whether the
 * press became a drag. FingerReach asks the same hit test that a real press goes through, so both
 * agree on what covers a button.
 */
#include "engine/ui/UIEventSystem.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

std::vector<Canvas*> RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : World::Current().FindObjectsOfType<Canvas>()) {
        if (canvas->enabled() && Canvas::RootOf(canvas->gameObject()) == canvas) {
            roots.push_back(canvas);
        }
    }
    // The sort is stable, so canvases of equal sorting order stay in the order they were found.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void LayOut(const GameObject* object) {
    if (auto* group = object->GetComponent<HorizontalLayoutGroup>(); group && group->enabled()) {
        group->Layout();
    }
}

// Calls visit for every active object under the active root canvases, in draw order. Layout
// strips are laid out on the way down, as the renderer does before drawing, so rectangles read
// during the walk are the ones on screen.
template <class Visit>
void WalkDrawOrder(const Transform* at, Visit& visit) {
    GameObject* object = at->gameObject();
    // An inactive object hides its whole subtree, so the walk does not go below it.
    if (!object->activeSelf()) {
        return;
    }
    // Must come before the children are visited, since the group sets the positions they are
    // measured by.
    LayOut(object);
    visit(object);
    for (const Transform* child : at->children()) {
        WalkDrawOrder(child, visit);
    }
}

template <class Visit>
void WalkDrawOrder(Visit visit) {
    for (Canvas* canvas : RootCanvasesInDrawOrder()) {
        WalkDrawOrder(canvas->transform(), visit);
    }
}

bool IsWidget(const GameObject* object) {
    auto* image = object->GetComponent<Image>();
    auto* button = object->GetComponent<Button>();
    return (image && image->raycastTarget && image->enabled()) || (button && button->enabled());
}

// Starts at the object itself and passes over disabled buttons to one further up. `interactable`
// is not asked here, so a button that refuses clicks still takes the press.
Button* NearestButton(const GameObject* object) {
    for (const Transform* at = object->transform(); at; at = at->parent()) {
        if (auto* button = at->gameObject()->GetComponent<Button>(); button && button->enabled()) {
            return button;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> VisibleOfType() {
    std::vector<T*> found;
    WalkDrawOrder([&found](GameObject* object) {
        if (auto* component = object->GetComponent<T>(); component && component->enabled()) {
            found.push_back(component);
        }
    });
    return found;
}

// Whole pixels, as a finger would be told where to go.
std::string Pixels(glm::vec2 point, const char* between = ", ") {
    // Room for the largest floats: 39 digits and a sign each, the separator and the final null
    // come to fewer than 96 characters.
    char text[96];
    std::snprintf(text, sizeof text, "%.0f%s%.0f", static_cast<double>(point.x), between,
                  static_cast<double>(point.y));
    return text;
}

}  // namespace

// Does not stop at the first hit: whatever is drawn later replaces it, and what remains at the end
// is on top.
GameObject* UIEventSystem::Raycast(glm::vec2 screenPoint) {
    GameObject* topmost = nullptr;
    WalkDrawOrder([&](GameObject* object) {
        if (IsWidget(object) && Canvas::DrawnRect(object->transform()).Contains(screenPoint)) {
            topmost = object;
        }
    });
    return topmost;
}

// Only the topmost widget counts. An image with no button on or above it yields null, even when a
// button lies underneath.
Button* UIEventSystem::ButtonAt(glm::vec2 screenPoint) {
    GameObject* hit = Raycast(screenPoint);
    return hit ? NearestButton(hit) : nullptr;
}

std::vector<Button*> UIEventSystem::VisibleButtons() {
    return VisibleOfType<Button>();
}

std::vector<Text*> UIEventSystem::VisibleTexts() {
    return VisibleOfType<Text>();
}

// Where several visible buttons share the name, the last in draw order wins, so the loop runs to
// the end.
Button* UIEventSystem::FindVisibleButton(const std::string& objectName) {
    Button* found = nullptr;
    for (Button* button : VisibleButtons()) {
        if (button->gameObject()->name() == objectName) {
            found = button;
        }
    }
    return found;
}

std::optional<glm::vec2> UIEventSystem::ScreenCentre(const Button* button) {
    if (!Canvas::RootOf(button->gameObject())) {
        return std::nullopt;
    }
    // Strips above the button place it: lay them out from the top down first.
    std::vector<const GameObject*> chain;
    for (const Transform* at = button->transform(); at; at = at->parent()) {
        chain.push_back(at->gameObject());
    }
    // The chain was gathered from the button up to the root, so it is walked in reverse: a strip's
    // own rectangle must be settled before it places its children.
    std::for_each(chain.rbegin(), chain.rend(), LayOut);
    return Canvas::ScreenRect(button->transform()).centre();
}

UIEventSystem::Reach UIEventSystem::FingerReach(const Button* button) {
    std::optional<glm::vec2> centre = ScreenCentre(button);
    if (!centre) {
        return {std::nullopt, "is not on any canvas"};
    }
    const Screen& screen = World::Current().screen();
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // Edges included, as a rectangle takes a tap on its border.
    if (!(centre->x >= 0.0f && centre->y >= 0.0f && centre->x <= size.x && centre->y <= size.y)) {
        return {std::nullopt, "is off screen: its centre is at " + Pixels(*centre) + " on a " +
                                  Pixels(size, " x ") + " screen"};
    }
    // A button still scaled down to nothing (popping in) shows nothing to press.
    const glm::vec2 drawn = Canvas::ScreenRect(button->transform()).size;
    // Stated as a negation so that a size that is not a number is refused as well.
    if (!(drawn.x >= 1.0f && drawn.y >= 1.0f)) {
        return {std::nullopt, "has no area to tap"};
    }
    // A child image on the button may be the widget hit; this still passes, as its nearest button
    // is this one. The second Raycast only finds the name for the reason.
    if (ButtonAt(*centre) != button) {
        GameObject* cover = Raycast(*centre);
        return {std::nullopt, cover ? "is covered by " + cover->name() : "has no area to tap"};
    }
    return {centre, {}};
}

// A button showing "Buy" and then "50" with the spoken pattern "{0} coins" reads "Buy 50 coins"
// when it has no label of its own.
std::string UIEventSystem::LabelOf(const Button* button) {
    if (!button->label.empty()) {
        return button->label;
    }
    std::string words;
    std::vector<const Transform*> below{button->transform()};
    while (!below.empty()) {
        const Transform* at = below.back();
        below.pop_back();
        const GameObject* object = at->gameObject();
        if (!object->activeSelf()) {
            continue;
        }
        if (const auto* text = object->GetComponent<Text>();
            text && text->enabled() && !text->text.empty()) {
            words += (words.empty() ? "" : " ") + text->Spoken();
        }
        // Depth first, earlier siblings first: the draw order.
        const auto& children = at->children();
        // The stack gives back the last child pushed, so pushing in reverse brings out the first
        // sibling first.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            below.push_back(*child);
        }
    }
    return words;
}

// The list of visible buttons is complete before the checks start; each check may walk the whole
// UI up to twice more.
std::vector<Button*> UIEventSystem::ReachableButtons() {
    std::vector<Button*> reachable;
    for (Button* button : VisibleButtons()) {
        if (FingerReach(button).point) {
            reachable.push_back(button);
        }
    }
    return reachable;
}

void UIEventSystem::Update() {
    UIEventSystem* current = current_.Get();
    // Takes over when the current system is gone, inactive or disabled; otherwise any other system
    // leaves the frame alone.
    if (!current || !current->isActiveAndEnabled()) {
        current_ = this;
    } else if (current != this) {
        return;
    }
    const Input& input = World::Current().input();
    // Skipped on the frame of a press, because `pressedAt_` still holds the place of the press
    // before it.
    if (input.GetPointer() && !input.GetPointerDown()) {
        Travel(input.pointerPosition());
    }
    if (input.GetPointerDown() && input.GetPointerUp() && input.GetPointer()) {
        // Released and pressed again within one frame: the release ends the earlier press.
        PointerUp(input.pointerUpPosition());
        PointerDown(input.pointerDownPosition());
        return;
    }
    // Down is handled before up, so a tap within one frame has a pressed button for PointerUp to
    // click.
    if (input.GetPointerDown()) {
        PointerDown(input.pointerDownPosition());
    }
    if (input.GetPointerUp()) {
        PointerUp(input.pointerUpPosition());
    }
}

void UIEventSystem::PointerDown(glm::vec2 position) {
    GameObject* hit = Raycast(position);
    // A press that hits no button clears the earlier one, so its release clicks nothing.
    pressed_ = hit ? NearestButton(hit) : nullptr;
    pressedAt_ = position;
    dragged_ = false;
    // Any widget claims the pointer, not just a button, so a plain panel also keeps taps from the
    // world.
    if (hit) {
        World::Current().input().SetPointerOverUI(true);
    }
}

void UIEventSystem::PointerUp(glm::vec2 position) {
    // Counts the last stretch up to the release, which may be what turns the press into a drag.
    Travel(position);
    Button* pressed = pressed_.Get();
    // Forgotten before the click runs, so one press clicks at most once; the local pointer is null
    // if the button was destroyed while held.
    pressed_.Reset();
    if (!pressed || dragged_) {
        return;
    }
    if (ButtonAt(position) == pressed) {
        pressed->Click();
    }
}

// Once set, the drag lasts until the next press: with a `dragDistance` of 200, going 250 pixels
// out and back to the start still clicks nothing, while a furthest reach of 199 remains a tap.
void UIEventSystem::Travel(glm::vec2 position) {
    dragged_ = dragged_ || glm::distance(position, pressedAt_) >= dragDistance;
}

}  // namespace engine
