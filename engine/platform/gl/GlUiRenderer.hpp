#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/gl/FontAtlas.hpp"
#include "engine/platform/gl/GlProgram.hpp"
#include "engine/platform/gl/GlTexture.hpp"
#include "engine/platform/gl/GlUiBatch.hpp"

namespace engine {

class Canvas;
class GlTextureCache;
class Transform;

// Draws screen-space canvases over the world: images (sprite or plain colour, filled from the
// bottom) and texts, in draw order: parents before children, siblings in order. Layout strips
// are laid out on the way down, so what is drawn is what the pointer hits. Images of buttons
// are drawn as rounded tiles with a soft shadow, and dimmed while the button cannot be pressed.
class GlUiRenderer {
public:
    static std::unique_ptr<GlUiRenderer> Create(const std::string& fontPath,
                                                GlTextureCache& textures, std::string& error);

    // Root canvases, already in drawing order.
    void Draw(const std::vector<const Canvas*>& canvases, glm::ivec2 screen);

private:
    GlUiRenderer(GlTextureCache& textures, std::unique_ptr<GlProgram> program,
                 std::unique_ptr<FontAtlas> font);
    void DrawTree(const Transform* at, float scale, bool root);
    void DrawObject(const Transform* at, float scale);

    GlTextureCache& textures_;
    std::unique_ptr<GlProgram> program_;
    int screenUniform_ = -1;
    int textureUniform_ = -1;
    std::unique_ptr<FontAtlas> font_;
    GlTexture fontTexture_;
    GlUiBatch batch_;
    std::vector<FontAtlas::Quad> glyphs_;
};

}  // namespace engine
