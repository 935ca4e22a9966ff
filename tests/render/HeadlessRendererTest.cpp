/*
 * Checks how the headless renderer starts, fails and saves pictures, comparing error texts and the
 * pixels of a PNG read back from disk. Tests about a start or about the time before a first frame
 * create their own renderer; the others draw with the one the whole suite shares. The world
 * belongs to each test, so a test sets the screen size and camera it needs before it draws.
 */
#include <filesystem>

#include "engine/core/Sanitizers.hpp"

#include "engine/platform/gl/PngFile.hpp"
#include "engine/render/Camera.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

using HeadlessRendererTest = RenderFixture;

TEST_F(HeadlessRendererTest, WithoutItsFontTheRendererDoesNotStartAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(engine::HeadlessRenderer::Create("/nonexistent/assets", error));
    EXPECT_EQ(error,
              "headless rendering cannot start: /nonexistent/assets/fonts/DejaVuSans-Bold.ttf: "
              "cannot read the file");
}

TEST_F(HeadlessRendererTest, AScreenshotBeforeAnyFrameOrToAnUnwritablePlaceFailsWithAReason) {
    std::string error;
    // The shared renderer may have drawn for an earlier test, and then "no frame has been drawn"
    // would not be its answer.
    auto fresh = engine::HeadlessRenderer::Create(kAssets, error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_FALSE(fresh->Screenshot("/tmp/never.png", error));
    EXPECT_EQ(error, "/tmp/never.png: no frame has been drawn");

    // With a frame drawn, the path is the only obstacle left, so the second message must name that
    // instead.
    fresh->Render(world);
    EXPECT_FALSE(fresh->Screenshot("/nonexistent/folder/shot.png", error));
    EXPECT_EQ(error, "/nonexistent/folder/shot.png: cannot be written");
}

TEST_F(HeadlessRendererTest, AScreenTheDriverCannotDrawIsReportedAndNothingIsSaved) {
    // Replaces the 216 x 384 that SetUp gave the screen.
    world.screen() = {0, 0};
    std::string error;
    EXPECT_FALSE(renderer().SaveScreenshot(world, "/tmp/empty.png", error));
    EXPECT_NE(error.find("cannot draw a 0 x 0 frame"), std::string::npos) << error;
}

TEST_F(HeadlessRendererTest, TheScreenshotIsThePictureDrawnAtTheScreenSize) {
    world.screen() = {120, 90};
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = {
        0.2f, 0.6f, 0.4f, 1.0f};
    const std::string path =
        (std::filesystem::temp_directory_path() / "flasksort_render_test.png").string();
    std::string error;
    ASSERT_TRUE(renderer().SaveScreenshot(world, path, error)) << error;
    Frame saved;
    ASSERT_TRUE(engine::PngFile::Read(path, saved.width, saved.height, saved.rgba, error)) << error;
    // Removed before the size and colour checks, so a failure in those leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(saved.width, 120);
    EXPECT_EQ(saved.height, 90);
    // The middle of 120 x 90. The background comes to 51, 153, 102 in bytes, and each channel may
    // be off by one for rounding.
    EXPECT_TRUE(Near(saved.At(60, 45), Bytes({0.2f, 0.6f, 0.4f, 1.0f}), 1));
}

// LeakSanitizer's exit check stops every thread from a tracer thread, which has crashed on the
// driver's parked workers; under the sanitizers a process that has drawn must have no thread but
// its own left for it.
TEST_F(HeadlessRendererTest, UnderTheSanitizersDrawingLeavesNoThreadButTheCallersOwn) {
    if (!engine::BuiltWithSanitizers()) {
        GTEST_SKIP() << "the driver keeps its worker threads outside the sanitizer builds";
    }
    world.screen() = {64, 64};
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    renderer().Render(world);
    // Linux lists one directory here per thread of the process, so a count of 1 is the calling
    // thread alone.
    const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                       std::filesystem::directory_iterator{});
    EXPECT_EQ(threads, 1);
}

}  // namespace
}  // namespace rendertest
