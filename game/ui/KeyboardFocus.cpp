#include "game/ui/KeyboardFocus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeindex>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/GameData.hpp"
#include "framework/UIManager.hpp"
#include "framework/signals/Signals.hpp"
#include "game/automation/FlaskTapPoint.hpp"
#include "game/components/BallComponent.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/services/Announcer.hpp"
#include "game/signals/FlaskSelectedSignal.hpp"
#include "game/ui/ShopUIScreen.hpp"

namespace {

using engine::Button;
using engine::Canvas;
using engine::UIEventSystem;

// Above every screen and the video overlay: the ring is drawn over what it marks.
constexpr int kRingSortingOrder = 30000;
// In reference units: the gap between the target and the ring, and each of its two bands (a
// light one inside a dark one, so the ring shows on light and dark alike).
constexpr float kRingGap = 6.0f;
constexpr float kRingBand = 7.0f;
constexpr glm::vec4 kRingLight{1.0f, 0.86f, 0.18f, 1.0f};
constexpr glm::vec4 kRingDark{0.05f, 0.06f, 0.12f, 0.9f};

// The letters that press the HUD's buttons, as a tap on them would.
struct Shortcut {
    const char* key;
    const char* button;
};
constexpr Shortcut kShortcuts[] = {
    {"u", "undoButton"},       {"r", "restartButton"}, {"h", "hintButton"},
    {"f", "bonusFlaskButton"}, {"s", "shopButton"},    {"o", "settingsButton"},
};

Zolvan::GameData* Board() {
    Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    const auto& fsm = Zolvan::Bootstrap::fsm;
    const bool playing = fsm && fsm->State() && fsm->State()->Type() == EGamestate::Game;
    return playing && game && game->camera ? game : nullptr;
}

bool IsButtonStop(const Button* button) {
    return button && button->interactable && button->isActiveAndEnabled() &&
           UIEventSystem::FingerReach(button).point.has_value();
}

bool IsFlaskStop(const Zolvan::GameData& game, int index) {
    return index >= 0 && index < static_cast<int>(game.flasks.size()) &&
           FlaskTapPoint(*game.flasks[static_cast<size_t>(index)], *game.camera).has_value();
}

// The flask's outline on screen: the box of its collider's corners as the camera sees them.
Canvas::Rect FlaskRect(const FlaskComponent& flask, const engine::Camera& camera) {
    const engine::GameObject* object = flask.gameObject();
    const auto* box = object->GetComponent<engine::BoxCollider>();
    const glm::vec3 centre = box ? box->center : glm::vec3(0.0f);
    const glm::vec3 half = box ? box->size * 0.5f : glm::vec3(0.5f);
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec2 point =
            camera.WorldToScreenPoint(object->transform()->TransformPoint(centre + half * sign));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low, high - low};
}

struct PlacedFlask {
    int index;
    Canvas::Rect rect;
};

std::vector<std::vector<PlacedFlask>> PlacedRows() {
    std::vector<std::vector<PlacedFlask>> rows;
    Zolvan::GameData* game = Board();
    if (!game) {
        return rows;
    }
    std::vector<PlacedFlask> flasks;
    for (size_t i = 0; i < game->flasks.size(); ++i) {
        if (IsFlaskStop(*game, static_cast<int>(i))) {
            flasks.push_back({static_cast<int>(i), FlaskRect(*game->flasks[i], *game->camera)});
        }
    }
    std::stable_sort(flasks.begin(), flasks.end(), [](const PlacedFlask& a, const PlacedFlask& b) {
        return a.rect.centre().y < b.rect.centre().y;
    });
    // Flasks of one row stand at one depth, so their middles are level on screen; the rows of a
    // large board stand staggered, less than half a flask apart. A row is the flasks whose
    // middles sit within a fifth of a flask of its first one's.
    for (const PlacedFlask& flask : flasks) {
        if (rows.empty() || std::abs(flask.rect.centre().y - rows.back().front().rect.centre().y) >
                                rows.back().front().rect.size.y * 0.2f) {
            rows.emplace_back();
        }
        rows.back().push_back(flask);
    }
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const PlacedFlask& a, const PlacedFlask& b) {
            return a.rect.centre().x < b.rect.centre().x;
        });
    }
    return rows;
}

std::vector<int> ReadingOrder() {
    std::vector<int> order;
    for (const auto& row : KeyboardFocus::FlaskRows()) {
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

ShopUIScreen* ShownShop() {
    auto it = Zolvan::UIManager::uiScreens.find(std::type_index(typeid(ShopUIScreen)));
    if (it == Zolvan::UIManager::uiScreens.end()) {
        return nullptr;
    }
    auto* shop = static_cast<ShopUIScreen*>(it->second);
    return shop->screen && shop->screen->activeInHierarchy() ? shop : nullptr;
}

// Sizes an element to a rectangle of its parent canvas given in screen pixels.
void PlaceOnScreen(engine::RectTransform* rect, const Canvas::Rect& screen) {
    const float factor = Canvas::ScaleFactor();
    const Canvas::Rect safe = Canvas::SafeRect();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = {
        (screen.position.x - safe.position.x) / factor,
        (safe.position.y + safe.size.y - screen.position.y - screen.size.y) / factor};
    rect->sizeDelta = screen.size / factor;
}

// One band of the ring: four bars around the parent's rectangle, `from` to `from + width`
// outside it.
void AddBand(engine::Transform* parent, const char* name, float from, float width,
             glm::vec4 color) {
    struct Bar {
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
    };
    const float outer = from + width;
    const Bar bars[] = {
        {{0, 1}, {1, 1}, {0.5f, 0}, {0, from}, {2 * outer, width}},
        {{0, 0}, {1, 0}, {0.5f, 1}, {0, -from}, {2 * outer, width}},
        {{0, 0}, {0, 1}, {1, 0.5f}, {-from, 0}, {width, 2 * from}},
        {{1, 0}, {1, 1}, {0, 0.5f}, {from, 0}, {width, 2 * from}},
    };
    for (const Bar& bar : bars) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = bar.anchorMin;
        rect->anchorMax = bar.anchorMax;
        rect->pivot = bar.pivot;
        rect->anchoredPosition = bar.position;
        rect->sizeDelta = bar.size;
        auto* image = object->AddComponent<engine::Image>();
        image->color = color;
        image->raycastTarget = false;
    }
}

}  // namespace

KeyboardFocus::Target KeyboardFocus::Current() {
    KeyboardFocus* focus = current_.Get();
    if (!focus || keyboardWorld_ != engine::World::Current().serial()) {
        return {};
    }
    return {focus->flask_, focus->button_.Get()};
}

std::vector<std::vector<int>> KeyboardFocus::FlaskRows() {
    std::vector<std::vector<int>> rows;
    for (const auto& placed : PlacedRows()) {
        rows.emplace_back();
        for (const PlacedFlask& flask : placed) {
            rows.back().push_back(flask.index);
        }
    }
    return rows;
}

std::vector<Button*> KeyboardFocus::ButtonStops() {
    struct Placed {
        Button* button;
        Canvas::Rect rect;
    };
    std::vector<Placed> stops;
    for (Button* button : UIEventSystem::VisibleButtons()) {
        if (IsButtonStop(button)) {
            stops.push_back({button, Canvas::ScreenRect(button->transform())});
        }
    }
    // Rows from the top, as for the flasks: a button joins the row of the one before it when
    // their middles are within half the smaller's height.
    std::stable_sort(stops.begin(), stops.end(), [](const Placed& a, const Placed& b) {
        return a.rect.centre().y < b.rect.centre().y;
    });
    std::vector<Button*> order;
    for (size_t start = 0; start < stops.size();) {
        size_t end = start + 1;
        while (end < stops.size() &&
               std::abs(stops[end].rect.centre().y - stops[start].rect.centre().y) <
                   std::min(stops[end].rect.size.y, stops[start].rect.size.y) * 0.5f) {
            ++end;
        }
        std::stable_sort(
            stops.begin() + static_cast<std::ptrdiff_t>(start),
            stops.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Placed& a, const Placed& b) { return a.rect.centre().x < b.rect.centre().x; });
        for (size_t i = start; i < end; ++i) {
            order.push_back(stops[i].button);
        }
        start = end;
    }
    return order;
}

void KeyboardFocus::Start() {
    current_ = this;
    engine::GameObject* ring = engine::GameObject::Create("FocusRing");
    ring->AddComponent<Canvas>()->sortingOrder = kRingSortingOrder;
    engine::GameObject* frame = engine::GameObject::Create("focusRing", ring->transform());
    frame->AddComponent<engine::RectTransform>();
    AddBand(frame->transform(), "focusRingOuter", kRingGap + kRingBand, kRingBand, kRingDark);
    AddBand(frame->transform(), "focusRingInner", kRingGap, kRingBand, kRingLight);
    ring->SetActive(false);
    ring_ = ring;
}

void KeyboardFocus::Update() {
    engine::World& world = engine::World::Current();
    const engine::Input& input = world.input();
    if (!current_.Get()) {
        current_ = this;
    } else if (current_.Get() != this) {
        return;
    }
    if (input.GetPointerDown()) {
        // A tap: the player plays by pointer, and the focus goes.
        keyboardWorld_ = 0;
        flask_ = -1;
        button_.Reset();
        lastCentre_.reset();
    }
    for (const engine::KeyEvent& key : input.keys()) {
        // Escape is the back button (AndroidBackButton), whoever plays.
        if (key.key == "Escape") {
            continue;
        }
        const bool shown = keyboardWorld_ == world.serial();
        keyboardWorld_ = world.serial();
        Settle();
        // The first arrow, Enter or Space shows where the focus is, and neither moves it nor
        // lifts a ball; the next ones do. Tab, the numbers and the letters act at once.
        const bool looks = key.key.rfind("Arrow", 0) == 0 || key.key == "Enter" || key.key == " ";
        if (shown || !looks) {
            Handle(key);
        }
    }
    if (keyboardWorld_ == world.serial()) {
        Settle();
        SayTarget();
    } else {
        toldFlask_ = -1;
        toldButton_.Reset();
    }
    DrawRing();
}

void KeyboardFocus::SayTarget() {
    if (flask_ == toldFlask_ && button_.Get() == toldButton_.Get()) {
        return;
    }
    toldFlask_ = flask_;
    toldButton_ = button_;
    if (Button* button = button_.Get()) {
        Announcer::Say(UIEventSystem::LabelOf(button));
        return;
    }
    Zolvan::GameData* game = Board();
    if (!game || flask_ < 0 || static_cast<size_t>(flask_) >= game->flasks.size()) {
        return;
    }
    std::vector<int> slots;
    for (const BallComponent* ball : game->flasks[static_cast<size_t>(flask_)]->Stack()) {
        slots.push_back(ball->Index());
    }
    Announcer::Say(Announcer::FlaskText(static_cast<size_t>(flask_), slots));
}

void KeyboardFocus::Handle(const engine::KeyEvent& key) {
    const std::string& name = key.key;
    if (name == "Tab") {
        MoveAlongButtons(key.shift ? -1 : 1);
    } else if (name == "ArrowLeft" || name == "ArrowRight") {
        const int step = name == "ArrowRight" ? 1 : -1;
        if (ShopUIScreen* shop = ShownShop()) {
            // The shop's strip turns as a swipe turns it: the next card comes in from the right.
            shop->Swipe(-step);
            const std::vector<Button*> stops = ButtonStops();
            float lowest = 0.0f;
            for (const Button* button : stops) {
                lowest = std::max(lowest, Canvas::ScreenRect(button->transform()).centre().y);
            }
            // The card in the middle of the strip (the lowest row of the shop) takes the focus.
            const float middle = static_cast<float>(engine::World::Current().screen().width) / 2;
            swipeAnchor_ = glm::vec2(middle, lowest);
        } else if (Board()) {
            MoveAlongFlasks(step);
        } else {
            MoveAlongButtons(step);
        }
    } else if (name == "ArrowUp" || name == "ArrowDown") {
        const int step = name == "ArrowDown" ? 1 : -1;
        if (flask_ >= 0 || (!button_.Get() && Board())) {
            MoveAcrossRows(step);
        } else if (Board() && !FlaskRows().empty()) {
            // From the HUD's buttons back to the board.
            button_.Reset();
            flask_ = keptFlask_;
            lastCentre_.reset();
            Settle();
        } else {
            MoveAlongButtons(step);
        }
    } else if (name == "Enter" || name == " ") {
        Press();
    } else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        const int digit = name[0] - '0';
        FocusFlaskNumber((digit == 0 ? 10 : digit) + (key.shift ? 10 : 0));
    } else {
        for (const Shortcut& shortcut : kShortcuts) {
            if (name == shortcut.key) {
                PressNamed(shortcut.button);
            }
        }
    }
}

void KeyboardFocus::MoveAlongFlasks(int step) {
    const std::vector<int> order = ReadingOrder();
    if (order.empty()) {
        return;
    }
    swipeAnchor_.reset();
    button_.Reset();
    auto at = std::find(order.begin(), order.end(), flask_);
    if (at == order.end()) {
        flask_ = order.front();
    } else {
        // Along the reading order and round again at its ends.
        const int count = static_cast<int>(order.size());
        const int place = static_cast<int>(at - order.begin());
        flask_ = order[static_cast<size_t>(((place + step) % count + count) % count)];
    }
    keptFlask_ = flask_;
}

void KeyboardFocus::MoveAcrossRows(int step) {
    const auto rows = PlacedRows();
    int row = -1;
    float x = 0.0f;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (const PlacedFlask& flask : rows[r]) {
            if (flask.index == flask_) {
                row = static_cast<int>(r);
                x = flask.rect.centre().x;
            }
        }
    }
    if (row < 0) {
        MoveAlongFlasks(0);
        return;
    }
    // The top and bottom rows are ends: the focus stays.
    const int next = row + step;
    if (next < 0 || next >= static_cast<int>(rows.size())) {
        return;
    }
    const auto& target = rows[static_cast<size_t>(next)];
    // The nearest across; two about as near (a flask under the gap between two) go to the left
    // one, whatever rounding put one a hair nearer. The row is in order from the left.
    const float tie = 0.01f * static_cast<float>(engine::World::Current().screen().width);
    const PlacedFlask* nearest = &target.front();
    for (const PlacedFlask& flask : target) {
        if (std::abs(flask.rect.centre().x - x) < std::abs(nearest->rect.centre().x - x) - tie) {
            nearest = &flask;
        }
    }
    flask_ = nearest->index;
    keptFlask_ = flask_;
}

void KeyboardFocus::MoveAlongButtons(int step) {
    const std::vector<Button*> stops = ButtonStops();
    if (stops.empty()) {
        return;
    }
    swipeAnchor_.reset();
    auto at = std::find(stops.begin(), stops.end(), button_.Get());
    Button* next = nullptr;
    if (at == stops.end()) {
        next = step >= 0 ? stops.front() : stops.back();
    } else {
        const int count = static_cast<int>(stops.size());
        const int place = static_cast<int>(at - stops.begin());
        next = stops[static_cast<size_t>(((place + step) % count + count) % count)];
    }
    flask_ = -1;
    button_ = next;
}

void KeyboardFocus::FocusFlaskNumber(int number) {
    const std::vector<int> order = ReadingOrder();
    if (number < 1 || number > static_cast<int>(order.size())) {
        return;
    }
    swipeAnchor_.reset();
    button_.Reset();
    flask_ = order[static_cast<size_t>(number - 1)];
    keptFlask_ = flask_;
}

void KeyboardFocus::Press() {
    if (Button* button = button_.Get()) {
        if (IsButtonStop(button)) {
            button->Click();
        }
        return;
    }
    Zolvan::GameData* game = Board();
    // As a tap on the flask: ignored while an undo or the win plays, queued behind a move.
    if (game && !game->isBusy && IsFlaskStop(*game, flask_)) {
        Zolvan::Signals::Get<FlaskSelectedSignal>().Dispatch(
            game->flasks[static_cast<size_t>(flask_)]);
    }
}

void KeyboardFocus::PressNamed(const std::string& objectName) {
    Button* button = UIEventSystem::FindVisibleButton(objectName);
    if (IsButtonStop(button)) {
        button->Click();
    }
}

void KeyboardFocus::Settle() {
    if (const glm::vec2* anchor = swipeAnchor_ ? &*swipeAnchor_ : nullptr) {
        if (!ShownShop()) {
            swipeAnchor_.reset();
        } else {
            // While the strip turns, the card passing the middle has the focus.
            Button* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (Button* button : ButtonStops()) {
                const float d =
                    glm::distance(Canvas::ScreenRect(button->transform()).centre(), *anchor);
                if (d < best) {
                    best = d;
                    nearest = button;
                }
            }
            if (nearest) {
                flask_ = -1;
                button_ = nearest;
            }
            return;
        }
    }
    Zolvan::GameData* game = Board();
    if (button_.Get() && IsButtonStop(button_.Get())) {
        return;
    }
    if (flask_ >= 0 && game && IsFlaskStop(*game, flask_)) {
        return;
    }
    button_.Reset();
    flask_ = -1;
    std::vector<Button*> buttons = ButtonStops();
    const std::vector<int> flasks = ReadingOrder();
    if (lastCentre_) {
        // The stop nearest to where the focus was.
        float best = std::numeric_limits<float>::max();
        for (Button* button : buttons) {
            const float d =
                glm::distance(Canvas::ScreenRect(button->transform()).centre(), *lastCentre_);
            if (d < best) {
                best = d;
                button_ = button;
            }
        }
        for (int index : flasks) {
            const float d = glm::distance(
                FlaskRect(*game->flasks[static_cast<size_t>(index)], *game->camera).centre(),
                *lastCentre_);
            if (d < best) {
                best = d;
                button_.Reset();
                flask_ = index;
            }
        }
    } else if (!flasks.empty()) {
        // A board to play: the flask last played, else the first.
        flask_ = std::find(flasks.begin(), flasks.end(), keptFlask_) != flasks.end()
                     ? keptFlask_
                     : flasks.front();
    } else if (!buttons.empty()) {
        button_ = buttons.front();
    }
    if (flask_ >= 0) {
        keptFlask_ = flask_;
    }
}

std::optional<Canvas::Rect> KeyboardFocus::TargetRect() const {
    if (const Button* button = button_.Get()) {
        return Canvas::DrawnRect(button->transform());
    }
    Zolvan::GameData* game = Board();
    if (flask_ >= 0 && game && flask_ < static_cast<int>(game->flasks.size())) {
        return FlaskRect(*game->flasks[static_cast<size_t>(flask_)], *game->camera);
    }
    return std::nullopt;
}

void KeyboardFocus::DrawRing() {
    engine::GameObject* ring = ring_.Get();
    if (!ring) {
        return;
    }
    const bool shown = keyboardWorld_ == engine::World::Current().serial();
    std::optional<Canvas::Rect> rect = shown ? TargetRect() : std::nullopt;
    if (rect) {
        lastCentre_ = rect->centre();
        engine::Transform* frame = ring->transform()->children().front();
        PlaceOnScreen(frame->gameObject()->GetComponent<engine::RectTransform>(), *rect);
    }
    if (ring->activeSelf() != rect.has_value()) {
        ring->SetActive(rect.has_value());
    }
}
