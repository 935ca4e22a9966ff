#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.hpp"
#include "engine/tasks/TaskFramePool.hpp"

namespace engine {

class Object;

// A delayed task or timed routine: a coroutine that waits with `co_await Delay{s}` or
// `co_await NextFrame{}` and is resumed on the main thread by the world's scheduler. Start it
// with StartTask (owned by an object: dropped, never resumed, once the object is destroyed) or
// StartAppTask (owned by the application: it outlives scene loads, so it must keep copies of
// what it needs).
class Task {
public:
    struct promise_type {
        double wakeTime = 0.0;
        uint64_t wakeFrame = 0;

        // Frames come from the pool, so restarting a routine allocates nothing.
        static void* operator new(size_t bytes) { return TaskFramePool::Allocate(bytes); }
        static void operator delete(void* frame, size_t bytes) {
            TaskFramePool::Release(frame, bytes);
        }

        Task get_return_object() {
            return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (handle_) {
            handle_.destroy();
        }
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Waits this many seconds of game time (scaled by the time scale).
struct Delay {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Starts `task` owned by `owner`; it runs at once up to its first wait. An owner that is already
// destroyed starts nothing.
void StartTask(Object* owner, Task task);
// Starts `task` owned by the application.
void StartAppTask(Task task);

}  // namespace engine
