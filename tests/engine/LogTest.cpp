/*
 * Checks log capture and the line format of the stderr sink. Recorders nest by scope: a line
 * logged while the inner one lives reaches both, and once it ends the outer one goes on
 * collecting. Lines logged before a recorder exists are missing from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

namespace {

using engine::LogLevel;

TEST(Log, RecorderCapturesLinesWhileInstalled) {
    engine::Log::Info("before any recorder");
    {
        engine::ScopedLogRecorder outer;
        engine::Log::Info("Level 3 loaded");
        {
            engine::ScopedLogRecorder inner;
            engine::Log::Error("Cannot open save");
            engine::Log::Warning("slow frame");
            EXPECT_EQ(inner.sink().lines.size(), 2u);
            EXPECT_TRUE(inner.sink().Contains(LogLevel::Error, "Cannot open save"));
            EXPECT_FALSE(inner.sink().Contains(LogLevel::Info, "Level 3 loaded"));
        }
        engine::Log::Error("after the inner one");
        const auto& sink = outer.sink();
        // Two lines came through while the inner recorder was installed, plus one before it and
        // one after: 1 + 2 + 1 = 4.
        ASSERT_EQ(sink.lines.size(), 4u);
        EXPECT_EQ(sink.lines[0].level, LogLevel::Info);
        EXPECT_EQ(sink.lines[0].message, "Level 3 loaded");
        EXPECT_TRUE(sink.Contains(LogLevel::Error, "Cannot open save"));
        EXPECT_FALSE(sink.Contains(LogLevel::Info, "Cannot open save"));
        EXPECT_FALSE(sink.Contains(LogLevel::Error, "Cannot open"));  // whole lines only
        EXPECT_EQ(sink.Count(LogLevel::Error), 2);
        EXPECT_EQ(sink.Count(LogLevel::Warning), 1);
        EXPECT_EQ(sink.Count(LogLevel::Info), 1);
    }
    // A new recorder starts empty, whatever was logged earlier.
    engine::ScopedLogRecorder later;
    EXPECT_TRUE(later.sink().lines.empty());
}

TEST(Log, StderrSinkWritesTheLevelTag) {
    testing::internal::CaptureStderr();
    engine::StderrLogSink sink;
    sink.Write(LogLevel::Info, "hello");
    sink.Write(LogLevel::Error, "broken");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] hello\n[error] broken\n");
}

}  // namespace
