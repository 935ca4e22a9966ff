// Every shader program as the renderer composes it, compiled by the reference GLSL ES 3.00
// compiler (glslangValidator, no GL driver needed), and the glass code the renderer packs into a
// traced glass instance carried into the stages that read it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/gl/GlShaders.hpp"
#include "engine/platform/gl/GlassCode.hpp"

namespace {

using engine::GlShaders::Program;
using engine::GlShaders::Stage;

std::string Composed(const Stage& stage) {
    std::string text;
    for (const char* part : stage.parts()) {
        text += part;
    }
    return text;
}

std::string FileName(const Program& program, const char* extension) {
    std::string name = program.name;
    for (char& c : name) {
        if (c == ' ') {
            c = '-';
        }
    }
    return name + extension;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShaderSourceTest, EveryStageOfEveryProgramCompilesAsGlslEs300) {
    const std::string validator = FLASKSORT_GLSLANG_VALIDATOR;
    if (validator.empty()) {
        GTEST_SKIP() << "glslangValidator was not found when the build was set up (Debian's "
                        "glslang-tools, which scripts/install-deps installs)";
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("flasksort-shaders-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const Program* program : engine::GlShaders::kPrograms) {
        for (const auto& [stage, extension] :
             {std::pair{&program->vertex, ".vert"}, std::pair{&program->fragment, ".frag"}}) {
            const std::string source = Composed(*stage);
            const std::filesystem::path file = folder / FileName(*program, extension);
            // WebGL reads a stage as GLSL ES 3.00 only when its very first line says so.
            EXPECT_EQ(source.rfind("#version 300 es\n", 0), 0u) << file.filename();
            std::ofstream(file) << source;
            const std::filesystem::path log = folder / (file.filename().string() + ".log");
            const std::string command =
                "'" + validator + "' '" + file.string() + "' > '" + log.string() + "' 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0)
                << program->name << extension << " does not compile:\n"
                << Read(log);
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(ShaderSourceTest, TheTracedGlassStagesReadTheGlassCodeTheRendererWrites) {
    namespace code = engine::GlassCode;
    const struct {
        const char* name;
        int value;
    } kCodes[] = {
        {"kShapeSphere", code::kShapeSphere},           {"kShapeTube", code::kShapeTube},
        {"kShapeLowerHalf", code::kShapeLowerHalf},     {"kShapeMask", code::kShapeMask},
        {"kShadeFlaskBottom", code::kShadeFlaskBottom}, {"kSideNear", code::kSideNear},
    };
    const Program& glass = engine::GlShaders::kTracedGlassProgram;
    for (const Stage* stage : {&glass.vertex, &glass.fragment}) {
        const std::string source = Composed(*stage);
        for (const auto& [name, value] : kCodes) {
            const std::string line =
                std::string("const int ") + name + " = " + std::to_string(value) + ";";
            EXPECT_NE(source.find(line), std::string::npos) << line;
        }
    }
    // Every shape fits in the mask, and each flag is one bit of its own above it: any sum of a
    // shape and flags reads back as the same shape and flags.
    for (int shape : {code::kShapeSphere, code::kShapeTube, code::kShapeLowerHalf}) {
        EXPECT_EQ(shape & ~code::kShapeMask, 0) << shape;
    }
    for (int flag : {code::kShadeFlaskBottom, code::kSideNear}) {
        EXPECT_EQ(flag & (flag - 1), 0) << flag;
        EXPECT_EQ(flag & code::kShapeMask, 0) << flag;
    }
    EXPECT_EQ(code::kShadeFlaskBottom & code::kSideNear, 0);
}

}  // namespace
