#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/gl/FontAtlas.hpp"
#include "engine/platform/gl/GlModelPreview.hpp"
#include "engine/platform/gl/GlProgram.hpp"
#include "engine/platform/gl/GlTexture.hpp"
#include "engine/platform/gl/GlTextureCache.hpp"
#include "engine/platform/gl/GlUiBatch.hpp"
#include "engine/platform/gl/ScreenBox.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

class GlTextureCache;
class Image;
class Transform;

// Draws screen-space canvases over the world, recorded first so that a frame can be compared
// with the last: images (sprite or plain colour, filled from the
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
    // Takes the font baked (FontAtlas::Load).
    static std::unique_ptr<GlUiRenderer> Create(std::unique_ptr<FontAtlas> font,
                                                GlTextureCache& textures,
                                                GlStartedPrograms& programs, std::string& error);

    // Records what the root canvases (in drawing order) show this frame; layout strips are laid
    // out on the way, so what is drawn is what the pointer hits.
    void Record(const std::vector<const Canvas*>& canvases);
    // Where this frame's recording differs from the last one's (the whole screen the first time);
    // the canvases' meshes count as changed every frame. Empty when nothing changed.
    ScreenBox Changed(glm::ivec2 screen) const;
    // Draws the recording; `previews` draws the canvases' meshes. With a clip, only inside it
    // (the scissor test is on with that box in GL's terms and stays on).
    void Draw(GlModelPreview& previews, glm::ivec2 screen, const ScreenBox* clip = nullptr);
    // Draw calls made since the last call; the canvases' meshes count as the world renderer's.
    int TakeDrawCalls() { return batch_.TakeDrawCalls(); }

    const FontAtlas& font() const { return *font_; }
    // Whether the last recording drew a character as '?' that the fallback font would draw
    // (FontAtlas::wantsFallback).
    bool wantsFallbackFont() const { return font_->wantsFallback(); }
    // Draws texts with `font` from the next recording on, which then counts as changed
    // everywhere: every glyph of the old atlas is gone with it.
    void SetFont(std::unique_ptr<FontAtlas> font);

private:
    // A rectangle of one picture, or the meshes of an element drawn into its rectangle: plain
    // values, so that two recordings compare byte for byte.
    struct Command {
        uint32_t texture = 0;
        uint32_t firstModel = 0;
        uint32_t models = 0;  // 0 for a rectangle
        GlUiBatch::Rect rect;
    };

    GlUiRenderer(GlTextureCache& textures, std::unique_ptr<GlProgram> program,
                 std::unique_ptr<FontAtlas> font);
    // Sets the blend and program state the batch draws with.
    void Begin(glm::ivec2 screen) const;
    void DrawTree(const Transform* at, float scale, bool root);
    void DrawObject(const Transform* at, float scale);
    void DrawImage(const Image& image, const Canvas::Rect& rect, float scale);
    // Records the meshes that belong to the element at `at`, to be drawn into its rectangle.
    void DrawModels(const Transform* at);
    void GatherModels(const Transform* at, const glm::mat4& toElement);
    void Add(unsigned texture, const GlUiBatch::Rect& rect);
    // A rectangle of plain colour (its own).
    void AddPlain(GlUiBatch::Rect rect);
    // Uploads font_'s atlas: into the UI's atlas where it has room, else a texture of its own.
    void PlaceFont();

    GlTextureCache& textures_;
    std::unique_ptr<GlProgram> program_;
    int screenUniform_ = -1;
    int textureUniform_ = -1;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<GlTexture> fontTexture_;  // only where the atlas had no room for the font
    GlTextureCache::UiPicture fontPicture_;
    GlUiBatch batch_;
    std::vector<FontAtlas::Quad> glyphs_;
    std::vector<GlModelPreview::Model> models_;
    std::vector<Command> commands_;
    std::vector<Command> previous_;
    bool recorded_ = false;     // a recording has been made
    bool hasPrevious_ = false;  // and one before it
};

}  // namespace engine
