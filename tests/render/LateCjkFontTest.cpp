#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/gl/GlRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/render/RenderFixture.hpp"

// The browser starts without the CJK font, which comes a few seconds later (or never): a
// renderer started on an assets folder without it draws CJK captions as '?' until the file is
// there, then bakes it a part a frame and draws them with their own glyphs.
namespace rendertest {
namespace {

namespace fs = std::filesystem;
using engine::GlRenderer;
using engine::HeadlessRenderer;

const char* const kJapanese = "\u65e5\u672c\u8a9e";  // 日本語

class LateCjkFontTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        assets_ = fs::temp_directory_path() / ("flasksort-late-font-" + std::to_string(getpid()));
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "fonts");
        fs::copy_file(fs::path(kAssets) / GlRenderer::kFontFile, assets_ / GlRenderer::kFontFile);
        GameObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = {0.1f, 0.1f, 0.2f,
                                                                                 1.0f};
        engine::GameObject* canvas = GameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* label = engine::GameObject::Create("Label", canvas->transform());
        label->AddComponent<engine::RectTransform>()->sizeDelta = {1000.0f, 300.0f};
        text = label->AddComponent<engine::Text>();
        text->fontSize = 120.0f;
        text->text = kJapanese;
    }
    void TearDown() override {
        if (!assets_.empty()) {
            fs::remove_all(assets_);
        }
    }

    static engine::GameObject* GameObject(const std::string& name) {
        return engine::GameObject::Create(name);
    }
    std::string Assets() const { return assets_.string(); }
    fs::path FallbackFile() const { return assets_ / GlRenderer::kFallbackFontFile; }

    Frame DrawWith(HeadlessRenderer& renderer) {
        renderer.Render(world);
        Frame frame;
        EXPECT_TRUE(renderer.ReadPixels(frame.rgba, frame.width, frame.height));
        return frame;
    }

    engine::Text* text = nullptr;

private:
    fs::path assets_;
};

TEST_F(LateCjkFontTest, ACjkFontThatComesLateIsBakedAPartAFrameAndDrawn) {
    const Frame real = Draw();  // the fixture's renderer had the font from the start
    engine::ScopedLogRecorder log;
    std::string error;
    auto late = HeadlessRenderer::Create(Assets(), error);
    ASSERT_TRUE(late) << error;
    EXPECT_TRUE(log.sink().Contains(engine::LogLevel::Info,
                                    Assets() + "/" + GlRenderer::kFallbackFontFile +
                                        " is not here (yet): its characters are baked once a "
                                        "text needs them"));
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), 0);

    // Latin text wants nothing; CJK text draws as '?' and wants the font.
    text->text = "???";
    const Frame questions = DrawWith(*late);
    EXPECT_FALSE(late->HasPendingWork(world));
    text->text = kJapanese;
    EXPECT_EQ(DrawWith(*late).rgba, questions.rgba);
    EXPECT_NE(questions.rgba, real.rgba);
    EXPECT_TRUE(late->HasPendingWork(world));

    // While the file is not there it is looked for once a second of game time, frames or not,
    // and a frame that shows nothing new draws nothing.
    late->Render(world);
    EXPECT_FALSE(late->HasPendingWork(world));
    for (int i = 0; i < 9; ++i) {
        world.time().Advance(0.1f);
        late->Render(world);
        EXPECT_EQ(late->lastFrame().drawCalls, 0);
        EXPECT_FALSE(late->HasPendingWork(world)) << i;
    }
    world.time().Advance(0.15f);
    EXPECT_TRUE(late->HasPendingWork(world));

    // It comes: the frames bake it a part each, drawing nothing, until the one that swaps it in
    // draws the whole screen with the real glyphs.
    fs::copy_file(fs::path(kAssets) / GlRenderer::kFallbackFontFile, FallbackFile());
    int frames = 0;
    int drawingFrames = 0;
    while (late->HasPendingWork(world) && frames < 100) {
        late->Render(world);
        drawingFrames += late->lastFrame().drawCalls > 0 ? 1 : 0;
        world.time().Advance(0.05f);
        ++frames;
    }
    EXPECT_GE(frames, 5);
    EXPECT_LT(frames, 100);
    EXPECT_EQ(drawingFrames, 1);
    EXPECT_GT(late->lastFrame().drawCalls, 0);
    Frame baked;
    ASSERT_TRUE(late->ReadPixels(baked.rgba, baked.width, baked.height));
    EXPECT_EQ(baked.rgba, real.rgba);
    EXPECT_TRUE(log.sink().Contains(engine::LogLevel::Info,
                                    Assets() + "/" + GlRenderer::kFallbackFontFile +
                                        " is baked: its characters are drawn from now on"));
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), 0);

    // Done: nothing more to do, and a still frame draws nothing.
    late->Render(world);
    EXPECT_EQ(late->lastFrame().drawCalls, 0);
    world.time().Advance(2.0f);
    EXPECT_FALSE(late->HasPendingWork(world));
}

// A screen that stops showing CJK text stops looking for the font; a file that comes broken is one
// warning, and never tried again.
TEST_F(LateCjkFontTest, AFileThatComesBrokenIsOneWarningAndNotTriedAgain) {
    const engine::ScopedLogRecorder quiet;
    std::string error;
    auto late = HeadlessRenderer::Create(Assets(), error);
    ASSERT_TRUE(late) << error;
    late->Render(world);
    EXPECT_TRUE(late->HasPendingWork(world));
    text->text = "Level 1";
    late->Render(world);
    EXPECT_FALSE(late->HasPendingWork(world));
    text->text = kJapanese;
    const Frame questions = DrawWith(*late);

    {
        std::ofstream broken(FallbackFile(), std::ios::binary);
        broken << std::string(4096, 'x');
    }
    engine::ScopedLogRecorder log;
    world.time().Advance(1.0f);
    ASSERT_TRUE(late->HasPendingWork(world));
    for (int i = 0; i < 50; ++i) {
        world.time().Advance(0.5f);
        late->Render(world);
    }
    EXPECT_FALSE(late->HasPendingWork(world));
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_EQ(log.sink().lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.sink().lines[0].message.rfind(FallbackFile().string() + ": ", 0), 0u)
        << log.sink().lines[0].message;
    EXPECT_NE(log.sink().lines[0].message.find("'?'"), std::string::npos);
    EXPECT_EQ(DrawWith(*late).rgba, questions.rgba);
}

// The browser's start bakes the font only for its language: a caption in another script draws
// as '?' at first, and the renderer bakes the rest a part a frame, then draws it as a renderer
// with the whole font does.
TEST_F(LateCjkFontTest, ARangeLeftOutAtTheStartIsBakedOnceATextNeedsIt) {
    text->text = "\u0423\u0440\u043e\u0432\u0435\u043d\u044c 7";  // Уровень 7
    const Frame real = Draw();
    const engine::ScopedLogRecorder quiet;
    std::string error;
    auto english = HeadlessRenderer::Create(kAssets, error, std::string("Level 7"));
    ASSERT_TRUE(english) << error;
    const std::string russian = text->text;
    text->text = "??????? 7";
    const Frame questions = DrawWith(*english);
    EXPECT_FALSE(english->HasPendingWork(world));
    text->text = russian;
    EXPECT_EQ(DrawWith(*english).rgba, questions.rgba);
    ASSERT_TRUE(english->HasPendingWork(world));

    int frames = 0;
    while (english->HasPendingWork(world) && frames < 100) {
        english->Render(world);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_EQ(DrawWith(*english).rgba, real.rgba);
    EXPECT_FALSE(english->HasPendingWork(world));
}

}  // namespace
}  // namespace rendertest
