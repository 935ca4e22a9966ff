/*
 * Turns the pointer and back events queued since the last frame into the state the game reads
 * during this one.
 */
#include "engine/input/Input.hpp"

namespace engine {

bool Input::BeginFrame() {
    bool any = !queued_.empty() || backQueued_;
    down_ = false;
    up_ = false;
    overUI_ = false;
    back_ = backQueued_;
    backQueued_ = false;
    // A press and release queued together set both down_ and up_ and leave held_ false, so a quick
    // tap is still seen.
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
