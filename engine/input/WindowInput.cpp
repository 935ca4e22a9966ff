/*
 * Gathers pointer, key, back and close events and hands them on in Deliver. A press starts a hold,
 * and drags and releases count only while it lasts. Queued points are relative to the game's
 * column, while last_ stays in window pixels, so that LoseFocus can pass it to ReleasePointer and
 * have it converted once.
 */
#include "engine/input/WindowInput.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"

namespace engine {

void WindowInput::PressPointer(glm::vec2 point) {
    // Only a press is tested against the column: a drag begun inside may leave it and still end
    // with a release.
    bool outside = area_.size.x > 0 && !area_.Contains(point);
    if (held_ || outside) {
        return;
    }
    held_ = true;
    last_ = point;
    pending_.push_back({PointerEvent::Type::Down, ToGame(point)});
}

void WindowInput::MovePointer(glm::vec2 point) {
    last_ = point;
    // Hovering is not a touch; only drags are the game's business.
    if (!held_) {
        return;
    }
    // A fast mouse reports many positions a frame; only where it ended up matters.
    if (!pending_.empty() && pending_.back().type == PointerEvent::Type::Move) {
        // Only a Move at the back is overwritten, so Down, Move, Move, Up is queued as Down, Move,
        // Up.
        pending_.back().position = ToGame(point);
        return;
    }
    pending_.push_back({PointerEvent::Type::Move, ToGame(point)});
}

void WindowInput::ReleasePointer(glm::vec2 point) {
    if (!held_) {
        return;
    }
    held_ = false;
    last_ = point;
    pending_.push_back({PointerEvent::Type::Up, ToGame(point)});
}

void WindowInput::LoseFocus() {
    ReleasePointer(last_);
}

void WindowInput::Deliver(World& world) {
    for (const PointerEvent& event : pending_) {
        world.input().Queue(event);
    }
    for (KeyEvent& key : keys_) {
        world.input().QueueKey(std::move(key));
    }
    delivered_ += pending_.size() + keys_.size() + (back_ ? 1 : 0);
    pending_.clear();
    keys_.clear();
    Application& application = world.application();
    if (back_) {
        world.input().QueueBack();
    }
    if (close_) {
        application.Quit();
    }
    back_ = false;
    close_ = false;
}

}  // namespace engine
