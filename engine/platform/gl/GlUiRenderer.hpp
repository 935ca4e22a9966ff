#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/gl/FontAtlas.hpp"
#include "engine/platform/gl/GlProgram.hpp"
#include "engine/platform/gl/GlTexture.hpp"
#include "engine/platform/gl/GlUiBatch.hpp"
#include "engine/platform/gl/GlWorldRenderer.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

class GlTextureCache;
class GlWorldRenderer;
class Image;
class Transform;

// Draws screen-space canvases over the world: images (sprite or plain colour, filled from the
// bottom) and texts, in draw order: parents before children, siblings in order. Layout strips
// are laid out on the way down, so what is drawn is what the pointer hits. Images of buttons
// are drawn as rounded tiles with a soft shadow (unless their sprite is an icon, a round close
// badge, say), and dimmed while the button cannot be pressed; images whose sprite is a panel get
// the panel's corners, border and shadow at any size.
//
// Meshes placed under a canvas are the UI's 3D pictures (a shop card's balls): the meshes of an
// element with a rectangle, on it and on children without a rectangle of their own, are drawn
// right after the element, fitted into its rectangle.
class GlUiRenderer {
public:
    static std::unique_ptr<GlUiRenderer> Create(const std::string& fontPath,
                                                GlTextureCache& textures, std::string& error);

    // Root canvases, already in drawing order; `world` draws the canvases' meshes.
    void Draw(const std::vector<const Canvas*>& canvases, GlWorldRenderer& world,
              glm::ivec2 screen);
    // Draw calls made since the last call; the canvases' meshes count as the world renderer's.
    int TakeDrawCalls() { return batch_.TakeDrawCalls(); }

private:
    GlUiRenderer(GlTextureCache& textures, std::unique_ptr<GlProgram> program,
                 std::unique_ptr<FontAtlas> font);
    // Sets the blend and program state the batch draws with.
    void Begin(glm::ivec2 screen) const;
    void DrawTree(const Transform* at, float scale, bool root);
    void DrawObject(const Transform* at, float scale);
    void DrawImage(const Image& image, const Canvas::Rect& rect, float scale);
    // The meshes that belong to the element at `at`, drawn into its rectangle.
    void DrawModels(const Transform* at);
    void GatherModels(const Transform* at, const glm::mat4& toElement);

    GlTextureCache& textures_;
    std::unique_ptr<GlProgram> program_;
    int screenUniform_ = -1;
    int textureUniform_ = -1;
    std::unique_ptr<FontAtlas> font_;
    GlTexture fontTexture_;
    GlUiBatch batch_;
    std::vector<FontAtlas::Quad> glyphs_;
    std::vector<GlWorldRenderer::Model> models_;
    GlWorldRenderer* world_ = nullptr;  // during Draw
    glm::ivec2 screen_{0};              // during Draw
};

}  // namespace engine
