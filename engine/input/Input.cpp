/*
 * Gathers pointer, key and back events in queues and turns them into one frame's state when
 * BeginFrame runs.
 */
#include "engine/input/Input.hpp"

#include <utility>

namespace engine {

void Input::QueueKey(KeyEvent event) {
    if (event.key == "Escape") {
        backQueued_ = true;
    }
    queuedKeys_.push_back(std::move(event));
}

bool Input::BeginFrame() {
    bool any = !queued_.empty() || !queuedKeys_.empty() || backQueued_;
    keys_.clear();
    keys_.swap(queuedKeys_);
    // Down and up last one frame, while held_ carries over until an Up arrives. A Down and an Up
    // in the same batch leave both flags set and held_ false, so a quick tap still shows.
    down_ = false;
    up_ = false;
    overUI_ = false;
    back_ = backQueued_;
    backQueued_ = false;
    for (const PointerEvent& event : queued_) {
        position_ = event.position;
        switch (event.type) {
            case PointerEvent::Type::Down:
                down_ = true;
                held_ = true;
                downPosition_ = event.position;
                break;
            case PointerEvent::Type::Up:
                up_ = true;
                held_ = false;
                upPosition_ = event.position;
                break;
            case PointerEvent::Type::Move:
                break;
        }
    }
    queued_.clear();
    return any;
}

}  // namespace engine
