#include "engine/tasks/Scheduler.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
// Waits are compared with a little slack so that a fixed step of 1/60 s reaches 0.3 s after
// exactly 18 frames despite rounding.
constexpr double kSlack = 1e-6;
}  // namespace

void Delay::await_suspend(Task::Handle handle) const noexcept {
    World::Current().scheduler().SetWake(handle, seconds);
}

void NextFrame::await_suspend(Task::Handle handle) const noexcept {
    World::Current().scheduler().SetNextFrame(handle);
}

void StartTask(Object* owner, Task task) {
    if (owner && owner->IsDestroyed()) {
        return;  // dropped unstarted, as it would be at its first wait
    }
    World::Current().scheduler().Start(owner ? owner->handle() : Handle{}, owner != nullptr,
                                       std::move(task));
}

void StartAppTask(Task task) {
    World::Current().scheduler().Start(Handle{}, false, std::move(task));
}

void Scheduler::SetWake(Task::Handle handle, double seconds) const {
    handle.promise().wakeTime = time_.time + seconds;
    handle.promise().wakeFrame = time_.frameCount;
}

void Scheduler::SetNextFrame(Task::Handle handle) const {
    handle.promise().wakeTime = time_.time;
    handle.promise().wakeFrame = time_.frameCount;
}

void Scheduler::Start(Handle owner, bool owned, Task task) {
    Task::Handle coroutine = task.Release();
    if (!coroutine) {
        return;
    }
    coroutine.resume();
    if (coroutine.done()) {
        coroutine.destroy();
        return;
    }
    entries_.push_back({coroutine, owner, owned, false});
}

bool Scheduler::OwnerGone(const Entry& entry) const {
    return entry.owned && ResolveHandle(entry.owner) == nullptr;
}

int Scheduler::ResumeDue() {
    int resumed = 0;
    // Tasks started while resuming are appended and wait at least until the next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.finished) {
            continue;
        }
        if (OwnerGone(entry)) {
            entry.finished = true;
            continue;
        }
        const auto& promise = entry.coroutine.promise();
        if (promise.wakeFrame >= time_.frameCount || promise.wakeTime > time_.time + kSlack) {
            continue;
        }
        Task::Handle coroutine = entry.coroutine;
        coroutine.resume();
        ++resumed;
        // The vector may have grown while the task ran: index again.
        if (coroutine.done()) {
            entries_[i].finished = true;
        }
    }
    Compact();
    return resumed;
}

double Scheduler::SecondsUntilNextWake() const {
    double soonest = 1e9;
    for (const Entry& entry : entries_) {
        if (!entry.finished) {
            soonest =
                std::min(soonest, std::max(0.0, entry.coroutine.promise().wakeTime - time_.time));
        }
    }
    return soonest;
}

void Scheduler::Compact() {
    auto end = std::remove_if(entries_.begin(), entries_.end(), [](Entry& entry) {
        if (entry.finished) {
            entry.coroutine.destroy();
            return true;
        }
        return false;
    });
    entries_.erase(end, entries_.end());
}

void Scheduler::Clear() {
    // Destroying a frame may release captured objects; take the list first.
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (Entry& entry : entries) {
        entry.coroutine.destroy();
    }
}

}  // namespace engine
