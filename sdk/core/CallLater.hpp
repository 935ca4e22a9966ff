#pragma once
#include <functional>
#include <memory>

namespace sdk {

// Runs `call` on the main thread after `seconds` of game time (0: on the next frame), from a
// delayed task owned by the application, the way a real SDK hands its callbacks back to the
// game. Nothing runs when `owner` has expired by then, so an SDK stand-in that is destroyed with
// callbacks still pending is never called into.
void CallLater(double seconds, std::weak_ptr<const void> owner, std::function<void()> call);

}  // namespace sdk
