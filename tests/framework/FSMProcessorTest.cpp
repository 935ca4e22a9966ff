/*
 * Drives FSMProcessor through allowed, refused and delayed changes, reading the outcome from the
 * current state's name and the recorded errors. Transition lists hold names, so a state may list
 * one that is added later.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/FSMProcessor.hpp"

using engine::LogLevel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Dummy {};

TEST(FSMProcessorTest, TransitionsFollowTheAllowedListsByName) {
    engine::World world;
    engine::ScopedLogRecorder log;
    Zolvan::FSMProcessor<Dummy> fsm;
    fsm.AddState("Game", std::make_unique<Dummy>(), {"Shop"});
    fsm.AddState("Shop", std::make_unique<Dummy>(), {});
    fsm.SetState("Game");
    fsm.SetState("Shop");  // a current state exists: ignored
    EXPECT_EQ(fsm.CurrentStateName(), "Game");

    // Game's own list holds just Shop, so even a change to itself is refused.
    fsm.ChangeState("Game");
    EXPECT_TRUE(log.sink().Contains(LogLevel::Error, "Not allowed transition from Game to Game!"));
    fsm.ChangeState("Shop");
    EXPECT_EQ(fsm.State(), fsm.states.at("Shop").get());
    fsm.ChangeState("Game");  // an empty list can never be left
    EXPECT_TRUE(log.sink().Contains(LogLevel::Error, "Not allowed transition from Shop to Game!"));
    EXPECT_EQ(fsm.CurrentStateName(), "Shop");
}

TEST(FSMProcessorTest, DelayedChangeHappensAfterTheDelayOnly) {
    engine::World world;
    engine::ScopedLogRecorder log;
    Zolvan::FSMProcessor<Dummy> fsm;
    fsm.AddState("A", std::make_unique<Dummy>(), {"B"});
    fsm.AddState("B", std::make_unique<Dummy>(), {});
    fsm.SetState("A");
    fsm.ChangeState("B", 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of 0.5; the thirtieth frame completes the
    // delay.
    for (int i = 0; i < 29; ++i) {
        world.Tick(kFrame);
    }
    EXPECT_EQ(fsm.CurrentStateName(), "A");
    world.Tick(kFrame);
    EXPECT_EQ(fsm.CurrentStateName(), "B");
}

}  // namespace
