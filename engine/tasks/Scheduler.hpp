#pragma once
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/tasks/Task.hpp"

namespace engine {

struct Time;

// Resumes waiting tasks on the main thread, once per frame after the frame ticks.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler() { Clear(); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Start(Handle owner, bool owned, Task task);
    // Resumes every task whose wait is over and drops those whose owner is gone; returns how
    // many were resumed.
    int ResumeDue();
    // Seconds of game time until the earliest waiting task is due (0 for one waiting a frame);
    // a very large number when nothing waits.
    double SecondsUntilNextWake() const;
    // Destroys every task without resuming it.
    void Clear();
    int pendingCount() const { return static_cast<int>(entries_.size()); }

    void SetWake(Task::Handle handle, double seconds) const;
    void SetNextFrame(Task::Handle handle) const;

private:
    struct Entry {
        Task::Handle coroutine;
        Handle owner;
        bool owned = false;
        bool finished = false;
    };
    bool OwnerGone(const Entry& entry) const;
    void Compact();

    const Time& time_;
    std::vector<Entry> entries_;
};

}  // namespace engine
