#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine {

class EglContext;
class GlOffscreenFrame;
class GlRenderer;

// The renderer with no window: an EGL context of its own and an offscreen frame the size of the
// world's screen, read back for screenshots and image checks.
//
//     std::string error;
//     auto renderer = HeadlessRenderer::Create(assetsDir, error);  // null: error says why
//     renderer->Render(world);
//     renderer->Screenshot("frame.png", error);
class HeadlessRenderer final : public Renderer {
public:
    // Null with one clear message when EGL or OpenGL ES 3 cannot start, or the renderer's own
    // files under `assetsDir` (the font) cannot be read. Never throws. With `bakeOnlyFor`, the
    // font is baked as the browser's start bakes it (GlRenderer::Groundwork::bakeOnlyFor).
    static std::unique_ptr<HeadlessRenderer> Create(
        const std::string& assetsDir, std::string& error,
        std::optional<std::string> bakeOnlyFor = std::nullopt);
    ~HeadlessRenderer() override;

    void SetGradientSource(GradientSource source) override;
    // Draws the frame. A screen size the driver cannot draw draws nothing, and the next
    // Screenshot says why.
    void Render(World& world) override;
    FrameStats lastFrame() const override;
    // Its own frame keeps its pixels: on by default.
    void SetTargetKeepsPixels(bool keeps) override;
    // None by default: screenshots show the 3D at every pixel unless one is set.
    void SetWorldPixelBudget(int pixels) override;
    bool HasPendingWork(const World& world) const override;
    // Waits until the driver has drawn everything asked of it so far (no read-back), so that the
    // time a run of frames took is the time they took to draw.
    void Finish() const;

    // The last frame drawn, opaque RGBA8 rows top to bottom; false before the first frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Writes the last frame drawn as a PNG.
    bool Screenshot(const std::string& pngPath, std::string& error) const;
    // Draws the world's current frame and writes it as a PNG.
    bool SaveScreenshot(World& world, const std::string& pngPath, std::string& error);

    // The EGL platform and GL renderer in use, for logs.
    const std::string& description() const;

private:
    HeadlessRenderer();

    std::unique_ptr<EglContext> context_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlOffscreenFrame> frame_;
    std::string frameError_;
    bool drawn_ = false;
};

}  // namespace engine
