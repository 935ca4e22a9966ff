/*
 * Checks that text sent to standard error while a HeldStandardError exists is dropped or passed
 * on, according to the flag given to Release, and that later text comes through normally. Each
 * message goes out by two routes, so every expected line appears twice.
 */
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/openal/HeldStandardError.hpp"

namespace {

// Written as a library writes: straight to the descriptor, and through C's stream.
void Say(const std::string& line) {
    ::write(STDERR_FILENO, line.data(), line.size());
    std::fputs(line.c_str(), stderr);
}

TEST(HeldStandardErrorTest, WhatLibrariesSayIsDroppedOrPassedOnAsAsked) {
    struct Case {
        bool passOn;
        const char* seen;
    };
    for (const Case& c :
         {Case{false, "after\nafter\n"}, Case{true, "during\nduring\nafter\nafter\n"}}) {
        SCOPED_TRACE(c.passOn);
        testing::internal::CaptureStderr();
        {
            engine::HeldStandardError held;
            Say("during\n");
            held.Release(c.passOn);
            Say("after\n");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.seen);
    }
}

}  // namespace
