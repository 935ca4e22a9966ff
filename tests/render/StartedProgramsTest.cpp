// Programs compiled ahead of their use: each one started is handed out once, checked when it is
// taken or asked for ahead (FinishOne), and one that does not build says so, named, whether it
// was started or is compiled when taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/gl/GlProgram.hpp"
#include "engine/platform/gl/GlShaders.hpp"
#include "tests/render/RenderFixture.hpp"

namespace {

using engine::GlShaders::Program;

constexpr Program kBroken{
    "broken", {engine::GlShaders::kUiVertex}, {"#version 300 es\nthis is not a shader\n"}};

class StartedProgramsTest : public rendertest::RenderFixture {};

}  // namespace

TEST_F(StartedProgramsTest, EachStartedProgramIsTakenOnceAndTheRestCompiledWhenTaken) {
    engine::GlStartedPrograms programs;
    programs.Start(engine::GlShaders::kUiProgram);
    programs.Start(engine::GlShaders::kUiProgram);
    programs.Start(engine::GlShaders::kLayerCopyProgram);
    EXPECT_EQ(programs.waiting(), 3u);
    EXPECT_TRUE(programs.FinishOne());
    std::string error;
    std::unique_ptr<engine::GlProgram> first = programs.Take(engine::GlShaders::kUiProgram, error);
    std::unique_ptr<engine::GlProgram> second = programs.Take(engine::GlShaders::kUiProgram, error);
    // A third was never started: compiled now, all the same.
    std::unique_ptr<engine::GlProgram> third = programs.Take(engine::GlShaders::kUiProgram, error);
    ASSERT_TRUE(first && second && third) << error;
    EXPECT_NE(first->id(), second->id());
    EXPECT_NE(second->id(), third->id());
    EXPECT_GE(first->Uniform("uScreen"), 0);
    EXPECT_EQ(programs.waiting(), 1u);
    EXPECT_TRUE(programs.FinishOne());
    EXPECT_FALSE(programs.FinishOne());
    EXPECT_TRUE(programs.Ready());
    EXPECT_TRUE(programs.Take(engine::GlShaders::kLayerCopyProgram, error)) << error;
    EXPECT_EQ(programs.waiting(), 0u);
}

TEST_F(StartedProgramsTest, AProgramThatDoesNotCompileSaysSoByNameHoweverItIsTaken) {
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started ? "started ahead" : "compiled when taken");
        engine::GlStartedPrograms programs;
        if (started) {
            programs.Start(kBroken);
            EXPECT_TRUE(programs.FinishOne());
        }
        std::string error;
        EXPECT_FALSE(programs.Take(kBroken, error));
        EXPECT_NE(error.find("shader \"broken\" does not compile"), std::string::npos) << error;
    }
}
