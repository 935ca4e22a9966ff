/*
 * Ticks a World in fixed steps of a sixtieth of a second and checks in which frame the engine's
 * coroutine tasks resume, and which of them are dropped. A task runs inside the StartAppTask or
 * StartTask call up to its first wait; after that only the ticks move it on. Tasks report through
 * pointers to locals of the test body, so a task may outlive those locals only because no tick
 * follows the body. App tasks belong to no object, while tasks started with an owner end with that
 * owner or with its scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/core/World.hpp"
#include "engine/tasks/Task.hpp"
#include "engine/tasks/TaskFramePool.hpp"

namespace {

using engine::Delay;
using engine::GameObject;
using engine::NextFrame;
using engine::Task;

// A sixtieth has no exact binary form, so 18 of these steps need not add up to exactly 0.3. The
// expected frame counts below hold only if the scheduler allows for that rounding.
constexpr float kStep = 1.0f / 60;

// Coroutines take their state by pointer: a lambda's captures would die before the task does.
Task MarkAfter(double seconds, int* stage) {
    *stage = 1;
    co_await Delay{seconds};
    *stage = 2;
}

// The loop has no exit, so this task stays pending for as long as the scheduler keeps it. Tests
// that start it cannot expect a pendingCount of zero.
Task CountFrames(std::vector<uint64_t>* frames) {
    for (;;) {
        co_await NextFrame{};
        frames->push_back(engine::World::Current().time().frameCount);
    }
}

// Owned by its object: it writes into the component after the wait, so resuming it after the
// owner is gone would write into freed memory (which AddressSanitizer reports).
class Blinker : public engine::Component {
public:
    int blinks = 0;
    int* outside = nullptr;
    // Passing this as the owner is what ties the task to the component's life; as an app task it
    // would go on after the component is destroyed.
    void Begin() { engine::StartTask(this, Run()); }

private:
    Task Run() {
        for (;;) {
            co_await Delay{0.1};
            ++blinks;
            ++*outside;
        }
    }
};

class Scheduler : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kStep);
        }
    }
    engine::World world;
};

TEST_F(Scheduler, TaskRunsAtOnceToItsFirstWait) {
    int stage = 0;
    engine::StartAppTask(MarkAfter(1.0, &stage));
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(world.scheduler().pendingCount(), 1);
}

TEST_F(Scheduler, TaskWithoutWaitsFinishesAtOnce) {
    int stage = 0;
    // The lambda captures nothing and gets its pointer as a parameter, which is copied into the
    // coroutine frame. The closure itself is gone at the end of this statement.
    engine::StartAppTask([](int* out) -> Task {
        *out = 5;
        // This keyword makes the lambda a coroutine although it waits for nothing.
        co_return;
    }(&stage));
    EXPECT_EQ(stage, 5);
    EXPECT_EQ(world.scheduler().pendingCount(), 0);
}

struct DelayCase {
    double seconds;
    int frames;  // frames after which the task has resumed, at 60 frames a second
};

class DelayFrames : public Scheduler, public testing::WithParamInterface<DelayCase> {};

TEST_P(DelayFrames, ResumesAfterExactlyTheRightFrame) {
    int stage = 0;
    engine::StartAppTask(MarkAfter(GetParam().seconds, &stage));
    // Stops one frame short of the due one, so both a resume too early and one too late fail. With
    // frames = 1 this ticks zero times and checks that even a zero delay does not finish inside
    // the start call.
    Frames(GetParam().frames - 1);
    EXPECT_EQ(stage, 1);
    Frames(1);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(world.scheduler().pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayFrames,
                         testing::Values(DelayCase{0.3, 18}, DelayCase{0.0, 1},
                                         DelayCase{1.0 / 60, 1}, DelayCase{0.5, 30},
                                         DelayCase{1.0, 60}, DelayCase{2.0, 120}),
                         [](const testing::TestParamInfo<DelayCase>& c) {
                             // Test names may hold only letters, digits and underscores, so the
                             // seconds become whole milliseconds: 1.0 / 60 gives 16.67, rounded to
                             // "17msIsFrame1".
                             return std::to_string(std::lround(c.param.seconds * 1000.0)) +
                                    "msIsFrame" + std::to_string(c.param.frames);
                         });

TEST_F(Scheduler, DelayStartedMidRunCountsFromThen) {
    Frames(7);
    int stage = 0;
    engine::StartAppTask(MarkAfter(0.3, &stage));
    // 7 + 17 = 24 frames have passed in the world but only 17 since the start, so a delay counted
    // from the world's beginning would have ended by now.
    Frames(17);
    EXPECT_EQ(stage, 1);
    Frames(1);
    EXPECT_EQ(stage, 2);
}

TEST_F(Scheduler, NextFrameResumesOncePerFrame) {
    std::vector<uint64_t> frames;
    engine::StartAppTask(CountFrames(&frames));
    EXPECT_TRUE(frames.empty());
    Frames(3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(Scheduler, ZeroTimeScaleFreezesDelaysButNotFrames) {
    int stage = 0;
    std::vector<uint64_t> frames;
    engine::StartAppTask(MarkAfter(0.3, &stage));
    engine::StartAppTask(CountFrames(&frames));
    // Set before the first tick, so the delay has used up none of its 0.3 seconds and needs the
    // full 18 frames once time runs again.
    world.time().timeScale = 0.0f;
    Frames(100);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(frames.size(), 100u);
    world.time().timeScale = 1.0f;
    Frames(18);
    EXPECT_EQ(stage, 2);
}

TEST_F(Scheduler, TaskStartedByAResumedTaskWaitsForTheNextPass) {
    std::vector<std::string> order;
    struct Steps {
        static Task Inner(std::vector<std::string>* out) {
            out->push_back("inner begins");
            co_await Delay{0.0};
            out->push_back("inner resumed");
        }
        static Task Outer(std::vector<std::string>* out) {
            co_await NextFrame{};
            out->push_back("outer resumed");
            engine::StartAppTask(Inner(out));
            out->push_back("outer ends");
        }
    };
    engine::StartAppTask(Steps::Outer(&order));
    Frames(1);
    // The inner task starts in the middle of the pass and runs at once to its wait, between two
    // lines of the outer one. Its zero delay is already due, yet it is left for the next frame;
    // otherwise tasks that start tasks could keep one pass going without end.
    EXPECT_EQ(order, (std::vector<std::string>{"outer resumed", "inner begins", "outer ends"}));
    Frames(1);
    EXPECT_EQ(order.back(), "inner resumed");
}

TEST_F(Scheduler, TaskOfADestroyedOwnerIsNeverResumed) {
    int outside = 0;
    GameObject* object = GameObject::Create("blinker");
    auto* blinker = object->AddComponent<Blinker>();
    blinker->outside = &outside;
    blinker->Begin();
    // Six frames make 0.1 seconds, so one blink has happened and the second would be due at frame
    // 12.
    Frames(6);
    ASSERT_EQ(outside, 1);

    engine::Destroy(object);
    Frames(1);  // frees the object
    // This Blinker gets no outside pointer and is not begun, so it counts nothing itself. The 30
    // frames that follow would give the old task five more blinks if it were still scheduled.
    GameObject::Create("reuses the slot")->AddComponent<Blinker>();
    Frames(30);
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(world.scheduler().pendingCount(), 0);
}

TEST_F(Scheduler, OwnerDestroyedByTheTaskItselfStopsIt) {
    struct Steps {
        static Task SelfDestruct(GameObject* owner, int* resumed) {
            co_await NextFrame{};
            ++*resumed;
            engine::Destroy(owner);
            // The owner is already marked as destroyed when the task suspends here, so this wait
            // is the last thing it does and the count stays at 1.
            co_await NextFrame{};
            ++*resumed;
        }
    };
    int resumed = 0;
    GameObject* object = GameObject::Create("a");
    engine::StartTask(object, Steps::SelfDestruct(object, &resumed));
    Frames(5);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(world.scheduler().pendingCount(), 0);
}

TEST_F(Scheduler, SceneLoadDropsSceneTasksAndKeepsAppTasks) {
    int outside = 0;
    world.RegisterScene(0, [&] {
        auto* blinker = GameObject::Create("blinker")->AddComponent<Blinker>();
        blinker->outside = &outside;
        blinker->Begin();
    });
    world.RegisterScene(1, [] { GameObject::Create("menu"); });
    world.LoadSceneNow(0);
    int appStage = 0;
    engine::StartAppTask(MarkAfter(1.0, &appStage));

    world.LoadScene(1);
    Frames(60);
    // The first blink would come at frame 6, so zero shows that the scene change dropped the task
    // before then. The app task crosses the same change and ends at frame 60.
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(appStage, 2);
    EXPECT_EQ(world.scheduler().pendingCount(), 0);
}

TEST_F(Scheduler, OwnerAlreadyDestroyedStartsNothing) {
    GameObject* object = GameObject::Create("a");
    engine::Destroy(object);
    int stage = 0;
    engine::StartTask(object, MarkAfter(0.1, &stage));
    // Zero and not 1: the body did not even run to its first wait. The pointer can still be passed
    // because a destroyed object is freed only in a later tick.
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(world.scheduler().pendingCount(), 0);
}

// Routines started over and over (a dance, a squash) take back the frames of those that ended:
// several at once each get a frame of their own, and later rounds make no new ones.
TEST_F(Scheduler, RestartedRoutinesReuseTheFramesOfFinishedOnes) {
    auto round = [&] {
        std::array<int, 3> stages{};
        for (size_t i = 0; i < stages.size(); ++i) {
            engine::StartAppTask(MarkAfter(0.1 * static_cast<double>(i + 1), &stages[i]));
        }
        // Half a second outlasts the longest delay of 0.3, so the three tasks have finished before
        // stages, which they write to, goes out of scope.
        Frames(30);
        return stages;
    };
    EXPECT_EQ(round(), (std::array<int, 3>{2, 2, 2}));
    // Read after the first round, which may still have to make blocks; only the rounds after it
    // must get by without new ones.
    const size_t made = engine::TaskFramePool::blocksMade();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(round(), (std::array<int, 3>{2, 2, 2}));
    }
    EXPECT_EQ(engine::TaskFramePool::blocksMade(), made);
}

// A frame larger than the pool's classes comes from the heap and keeps its state across waits.
TEST_F(Scheduler, RoutineWithAFrameBeyondThePoolsClassesRuns) {
    long sum = 0;
    engine::StartAppTask([](long* out) -> Task {
        // The array alone takes twice the largest class, and because it is used on both sides of
        // the wait it has to live in the coroutine frame, not on the stack.
        std::array<long, 2 * engine::TaskFramePool::kLargestClass / sizeof(long)> values{};
        std::iota(values.begin(), values.end(), 1);
        co_await NextFrame{};
        *out = std::accumulate(values.begin(), values.end(), 0L);
    }(&sum));
    // The array holds 1 to n, whose sum is n * (n + 1) / 2; a value lost over the wait would
    // change it.
    const long n = 2 * engine::TaskFramePool::kLargestClass / sizeof(long);
    Frames(2);
    EXPECT_EQ(sum, n * (n + 1) / 2);
}

}  // namespace
