#include "sdk/core/CallLater.hpp"

#include <utility>

#include "engine/tasks/Task.hpp"

namespace sdk {

namespace {
// A plain function rather than a lambda: a coroutine keeps its parameters in its own frame, but a
// lambda's captures would die with the lambda object after the first suspension.
engine::Task Later(double seconds, std::weak_ptr<const void> owner, std::function<void()> call) {
    co_await engine::Delay{seconds};
    if (!owner.expired()) {
        call();
    }
}
}  // namespace

void CallLater(double seconds, std::weak_ptr<const void> owner, std::function<void()> call) {
    engine::StartAppTask(Later(seconds, std::move(owner), std::move(call)));
}

}  // namespace sdk
