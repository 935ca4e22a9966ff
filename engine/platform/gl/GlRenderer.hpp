#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/gl/FontAtlas.hpp"
#include "engine/platform/gl/GlKeptLayer.hpp"
#include "engine/platform/gl/GlMeshCache.hpp"
#include "engine/platform/gl/GlModelPreview.hpp"
#include "engine/platform/gl/GlProgram.hpp"
#include "engine/platform/gl/GlTextureCache.hpp"
#include "engine/platform/gl/GlUiRenderer.hpp"
#include "engine/platform/gl/GlWorldRecorder.hpp"
#include "engine/platform/gl/GlWorldRenderer.hpp"
#include "engine/platform/gl/GlWorldView.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class ParticleSystem;

class Camera;
class Canvas;
class GameObject;
class MeshRenderer;
class SpriteRenderer;

// The OpenGL ES 3.0 (WebGL2) renderer: draws the current world into the framebuffer bound when
// Render is called, which must be the size of the world's screen and have a depth buffer. It
// needs a current GL context for its whole life.
//
// Each frame first records what every camera sees (the 3D layer). While it moves, it is drawn
// straight into the framebuffer under the UI. Once it stands still (a still board under a
// pulsing button), it is drawn once more into a picture of its own, the layer, which is then
// only copied under the UI while it stays the same: a frame costs one copy and the UI. What it
// gathers each frame goes into vectors kept between frames, so a steady scene allocates nothing.
//
// Where the framebuffer keeps its pixels from frame to frame (SetTargetKeepsPixels), a frame
// whose 3D layer is kept draws only where the UI changed: the layer is copied there and the UI
// drawn over it, clipped to that rectangle.
//
// With a pixel budget (SetWorldPixelBudget) on a screen of more pixels, the 3D layer is always
// drawn into the layer's picture, at the budget's size, and stretched under the UI.
class GlRenderer final : public Renderer {
public:
    // The bundled font, relative to the assets folder.
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";
    // The font drawing what the bundled one lacks: the CJK characters of the string tables.
    // Broken, those show as '?', with one warning. Not there at the start (the browser fetches
    // it after the first frame, unless the player reads a CJK language), they show as '?' until
    // a text needs them and the file is there: then it is baked beside the bundled font a part
    // a frame (HasPendingWork) and swapped in.
    static constexpr const char* kFallbackFontFile = "fonts/NotoSansCJKsc-Bold.ttf";
    // How often, in seconds of the game's unscaled time, a text that wants the fallback looks
    // for its file.
    static constexpr double kFallbackLookEvery = 1.0;

    // What a renderer can be given made ahead, each in a step of its own where the start is in
    // steps (the browser's): its programs started (StartPrograms), so that the compiler works
    // while the game loads, and its font baked (BakeFont).
    struct Groundwork {
        GlStartedPrograms programs;
        std::unique_ptr<FontAtlas::Baking> baking;
        std::unique_ptr<FontAtlas> font;
        // The fallback font's file was not there: the font is baked without it.
        bool fallbackAwaited = false;
        // It was there, and broken.
        bool fallbackBroken = false;
        // Where set, before the first part, only the ranges of the main font this text needs
        // are baked (FontAtlas::Baking::BakeOnlyFor); the rest is baked once a text needs it.
        std::optional<std::string> bakeOnlyFor;
    };
    // Asks the GL to compile and link every program a renderer builds, without waiting for them.
    static void StartPrograms(GlStartedPrograms& programs);
    // Bakes the bundled font a part at a time (FontAtlas::Baking), until `groundwork.font`
    // holds it; false with one clear message when it cannot be read or baked.
    static bool BakeFontPart(const std::string& assetsDir, Groundwork& groundwork,
                             std::string& error);

    // Null with one clear message when a shader does not build or the font cannot be read.
    static std::unique_ptr<GlRenderer> Create(const std::string& assetsDir, std::string& error);
    // The same, taking what `groundwork` holds and making the rest now.
    static std::unique_ptr<GlRenderer> Create(const std::string& assetsDir, Groundwork& groundwork,
                                              std::string& error);

    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(World& world) override;
    FrameStats lastFrame() const override { return stats_; }
    void SetTargetKeepsPixels(bool keeps) override { targetKeepsPixels_ = keeps; }
    void SetWorldPixelBudget(int pixels) override { worldPixelBudget_ = pixels; }
    // While the font's late bake is under way, or due: the screen shows a character of a range
    // left out at the start, or one only the awaited fallback font draws and the next look for
    // its file is due.
    bool HasPendingWork(const World& world) const override;
    // The size the 3D layer is drawn at on a screen of `screen` pixels.
    glm::ivec2 WorldSize(glm::ivec2 screen) const;
    // Makes the kept 3D layer for a screen of `screen` pixels now (at the size the budget draws
    // the 3D at), before the first frame: making it waits on the GPU, which in the first frames
    // is still busy with the first picture.
    void PrepareKeptLayer(glm::ivec2 screen) { layer_->Prepare(WorldSize(screen)); }
    // Paints every picture the world shows now (the UI's sprites into their atlas, with its
    // mipmaps, and the 3D's textures and meshes) without drawing anything, so that the first
    // frame only draws: a start in parts does it in a part of its own once the scene is loaded.
    void PaintPictures(World& world);
    // Paints the picture of one sprite the world's shown UI uses that is not painted yet, as its
    // first use would; false when there is none left. A start paints them one a part before
    // PaintPictures, since a large one takes a while.
    bool PaintNextPicture(const World& world);

private:
    explicit GlRenderer(const std::string& assetsDir);
    // Gathers what the world's objects draw: cameras, meshes, sprites, particles, canvases.
    void GatherAll(const World& world);
    // `underCanvas`: an object above is a Canvas.
    void Gather(const GameObject* object, bool underCanvas);
    // Records every camera's view; true when it differs from the last one drawn.
    bool RecordWorld(glm::ivec2 screen);
    // Draws the recorded views into the bound framebuffer.
    void DrawWorld(glm::ivec2 screen);
    // The font's late bake, once a text wants what the atlas lacks (a range left out at the
    // start, or the fallback font, when its file has come): one part of it a frame, and the
    // new atlas swapped in once baked.
    void TendFont(const World& world);

    GlTextureCache textures_;
    GlMeshCache meshCache_;
    GlWorldRecorder recorder_;
    std::unique_ptr<GlWorldRenderer> world_;
    std::unique_ptr<GlModelPreview> previews_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::unique_ptr<GlKeptLayer> layer_;  // the 3D layer, while it holds the last views drawn
    std::string assetsDir_;
    // The fallback font while it is awaited (baked without it, not yet tried since), the game
    // time its file is looked for next, and its bake once it is there.
    bool fallbackAwaited_ = false;
    bool fallbackBroken_ = false;
    double nextFallbackLook_ = 0.0;
    std::unique_ptr<FontAtlas::Baking> lateBaking_;
    bool lateBakeFailed_ = false;
    bool targetKeepsPixels_ = false;
    int worldPixelBudget_ = 0;
    // The framebuffer and size the last frame was drawn into, whole; -1 when none was.
    int keptTarget_ = -1;
    glm::ivec2 keptSize_{0};
    std::vector<std::pair<const Camera*, size_t>> cameras_;
    std::vector<const MeshRenderer*> meshes_;
    std::vector<const SpriteRenderer*> sprites_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<std::pair<const Canvas*, size_t>> canvasOrder_;
    std::vector<const Canvas*> canvases_;
    // This frame's and the last drawn frame's views, one per camera.
    std::vector<GlWorldView> views_;
    std::vector<GlWorldView> drawnViews_;
    FrameStats stats_;
};

}  // namespace engine
