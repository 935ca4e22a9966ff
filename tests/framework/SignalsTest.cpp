/*
 * Drives the static signal registry with two local signal types and two of the game's own,
 * checking who is called, in which order and in which dispatch. Listeners append to the fixture's
 * calls vector, and each test compares the vector with the expected sequence. The registry
 * outlives every fixture while its listeners capture the fixture's this pointer, so it has to be
 * emptied between tests. The later tests change the registry or dispatch again from inside a
 * running listener.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "framework/signals/Signal.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/GameRestartSignal.hpp"
#include "game/signals/OnSkinChangedSignal.hpp"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Zolvan::Signals;

class Ping : public Zolvan::Signal<int> {};
class Pong : public Zolvan::Signal<> {};

class SignalRegistry : public testing::Test {
protected:
    void SetUp() override { Signals::Clear(); }
    // The listeners hold a pointer to this fixture, so they must be gone before it is destroyed; a
    // later Dispatch would otherwise write into a dead calls vector.
    void TearDown() override { Signals::Clear(); }

    // Adds a listener that records "tag" (and the payload) when it runs.
    void Record(const std::string& tag, int order) {
        // The tag is captured by value because the caller's string may be a temporary that ends
        // with the Record call.
        Signals::Get<Ping>().AddListener(
            [this, tag](int value) { calls.push_back(tag + ":" + std::to_string(value)); }, order);
    }

    engine::World world;
    std::vector<std::string> calls;
};

TEST_F(SignalRegistry, DispatchWithoutListenersDoesNothing) {
    Signals::Get<Pong>().Dispatch();
    Signals::Get<Ping>().Dispatch(1);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(SignalRegistry, GetReturnsOneInstancePerClass) {
    EXPECT_EQ(&Signals::Get<Ping>(), &Signals::Get<Ping>());
    // Ping and Pong are unrelated types whose pointers cannot be compared directly, hence the
    // casts to void*.
    EXPECT_NE(static_cast<void*>(&Signals::Get<Ping>()), static_cast<void*>(&Signals::Get<Pong>()));
}

TEST_F(SignalRegistry, ListenersRunByAscendingOrderNewestFirstAmongEquals) {
    Record("b2", 2);
    Record("a0", 0);
    Record("first1", 1);
    Record("c0", 0);
    Record("second1", 1);
    Record("z3", 3);
    Record("d0", 0);
    Signals::Get<Ping>().Dispatch(7);
    // Order 0 was added as a0, c0, d0 and so runs as d0, c0, a0; order 1 likewise runs second1
    // before first1.
    EXPECT_THAT(calls,
                ElementsAre("d0:7", "c0:7", "a0:7", "second1:7", "first1:7", "b2:7", "z3:7"));
}

TEST_F(SignalRegistry, AfterClearOnlyNewListenersAreReached) {
    Record("old", 0);
    Signals::Clear();
    Record("new", 0);
    Signals::Get<Ping>().Dispatch(1);
    EXPECT_THAT(calls, ElementsAre("new:1"));
}

TEST_F(SignalRegistry, ListenersAddedDuringADispatchRunFromTheNextOne) {
    Signals::Get<Ping>().AddListener([this](int value) {
        calls.push_back("adder:" + std::to_string(value));
        // Only value 1 adds listeners, so the second dispatch meets exactly one "early" and one
        // "late", placed around the adder by their orders -1 and 5.
        if (value == 1) {
            Record("early", -1);
            Record("late", 5);
        }
    });
    Signals::Get<Ping>().Dispatch(1);
    Signals::Get<Ping>().Dispatch(2);
    EXPECT_THAT(calls, ElementsAre("adder:1", "early:2", "adder:2", "late:2"));
}

TEST_F(SignalRegistry, NestedDispatchRunsTheInnerListenersFirst) {
    Record("ping-first", 0);
    Signals::Get<Ping>().AddListener(
        [this](int value) {
            calls.push_back("ping-outer:" + std::to_string(value));
            // The guard ends the recursion: the inner Dispatch(2) reaches this listener again but
            // goes no deeper.
            if (value == 1) {
                Signals::Get<Pong>().Dispatch();
                Signals::Get<Ping>().Dispatch(2);
            }
        },
        1);
    Signals::Get<Pong>().AddListener([this] { calls.push_back("pong"); });
    Signals::Get<Ping>().Dispatch(1);
    EXPECT_THAT(
        calls, ElementsAre("ping-first:1", "ping-outer:1", "pong", "ping-first:2", "ping-outer:2"));
}

// The game's restart clears the registry from inside a GameRestartSignal listener, while that
// listener and the dispatch loop still run (AddressSanitizer would report any use after free).
TEST_F(SignalRegistry, ClearInsideADispatchIsSafe) {
    std::string kept = "restart";
    Signals::Get<GameRestartSignal>().AddListener([this, kept](bool isRestarting) {
        // The skin listener clears the registry during this call, so the restart listener is
        // already dropped before its own Clear runs.
        Signals::Get<OnSkinChangedSignal>().Dispatch(VisualType::Ball, "blue");
        Signals::Clear();
        // Still in a listener of the dropped signal: its captures must be alive.
        calls.push_back(kept + (isRestarting ? ":true" : ":false"));
        // Registered on the signal obtained after Clear, so it must stay silent in the running
        // dispatch and answer only the next one.
        Signals::Get<GameRestartSignal>().AddListener([this](bool) { calls.push_back("fresh"); });
    });
    Signals::Get<GameRestartSignal>().AddListener([this](bool) { calls.push_back("dropped"); }, 1);
    Signals::Get<OnSkinChangedSignal>().AddListener([this](VisualType, const std::string& skinId) {
        Signals::Clear();
        calls.push_back("skin:" + skinId);
    });

    Signals::Get<GameRestartSignal>().Dispatch(true);
    EXPECT_THAT(calls, ElementsAre("skin:blue", "restart:true"));

    Signals::Get<GameRestartSignal>().Dispatch(false);
    EXPECT_THAT(calls, ElementsAre("skin:blue", "restart:true", "fresh"));
}

}  // namespace
