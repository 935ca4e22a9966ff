/*
 * Draws the UI in two steps. Record walks the canvases' trees and flattens them into a list of
 * commands in drawing order, keeping the list before it; Changed compares the two lists to find
 * the part of the screen that differs. Draw then plays the current list through the batch,
 * interrupting it wherever an element shows 3D models. Record therefore comes before the other
 * two, and the recorded models must still exist when Draw runs.
 */
#include "engine/platform/gl/GlUiRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/platform/gl/GlShaders.hpp"
#include "engine/platform/gl/GlTextureCache.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

// How a button that cannot be pressed is tinted (the usual disabled look).
constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace

std::unique_ptr<GlUiRenderer> GlUiRenderer::Create(std::unique_ptr<FontAtlas> font,
                                                   GlTextureCache& textures,
                                                   GlStartedPrograms& programs,
                                                   std::string& error) {
    std::unique_ptr<GlProgram> program = programs.Take(GlShaders::kUiProgram, error);
    if (!program) {
        return nullptr;
    }
    return std::unique_ptr<GlUiRenderer>(
        new GlUiRenderer(textures, std::move(program), std::move(font)));
}

// The uniform lookups read program_, since the parameter is empty after the move; this relies on
// program_ being declared ahead of them, as members are initialised in order of declaration.
GlUiRenderer::GlUiRenderer(GlTextureCache& textures, std::unique_ptr<GlProgram> program,
                           std::unique_ptr<FontAtlas> font)
    : textures_(textures),
      program_(std::move(program)),
      screenUniform_(program_->Uniform("uScreen")),
      textureUniform_(program_->Uniform("uTexture")),
      font_(std::move(font)) {
    PlaceFont();
}

// The atlas can add but not remove, so each call takes new room in it. Once the font no longer
// fits it gets a texture of its own, and captions then break the batch.
void GlUiRenderer::PlaceFont() {
    // The font shares the atlas with the art, so that captions and their buttons batch together.
    std::optional<GlUiAtlas::Region> placed =
        textures_.atlas().Place(font_->width(), font_->height(), font_->pixels().data());
    fontTexture_.reset();
    if (placed) {
        fontPicture_ = {textures_.atlas().id(), *placed};
    } else {
        fontTexture_ = std::make_unique<GlTexture>(font_->width(), font_->height(),
                                                   font_->pixels().data(), true);
        fontPicture_ = {fontTexture_->id(), {glm::vec2(0.0f), glm::vec2(1.0f)}};
    }
}

// Commands recorded earlier still hold the old font's texture and coordinates, so a new Record is
// needed before the next Draw.
void GlUiRenderer::SetFont(std::unique_ptr<FontAtlas> font) {
    font_ = std::move(font);
    PlaceFont();
    // The next recording has none before it to compare with: the whole screen is drawn anew.
    recorded_ = false;
}

void GlUiRenderer::Begin(glm::ivec2 screen) const {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_->id());
    glUniform2f(screenUniform_, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(textureUniform_, 0);
}

void GlUiRenderer::Record(const std::vector<const Canvas*>& canvases) {
    // Swapping and clearing reuses the storage of both lists. The models have no such second list:
    // Changed needs just the rectangles of the earlier commands.
    std::swap(commands_, previous_);
    commands_.clear();
    models_.clear();
    // The wish is this recording's: a screen that no longer shows such a character wants nothing.
    font_->ForgetWishes();
    for (const Canvas* canvas : canvases) {
        DrawTree(canvas->transform(), 1.0f, true);
    }
    // Takes the flag before it is set below: false after the first recording, true from the second
    // on.
    hasPrevious_ = recorded_;
    recorded_ = true;
}

// Commands are compared by position in the list, so one added or removed element means the whole
// screen. If nothing differs, the returned box is empty.
ScreenBox GlUiRenderer::Changed(glm::ivec2 screen) const {
    const ScreenBox everything{glm::vec2(0.0f), glm::vec2(screen)};
    if (!hasPrevious_ || commands_.size() != previous_.size()) {
        return everything;
    }
    ScreenBox changed;
    auto add = [&](const GlUiBatch::Rect& rect) {
        changed.min = changed.empty() ? rect.min : glm::min(changed.min, rect.min);
        changed.max = changed.empty() ? rect.max : glm::max(changed.max, rect.max);
    };
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& now = commands_[i];
        const Command& before = previous_[i];
        // Models are drawn from their scene, which this recording does not hold: always anew.
        // Bits, not values: a float that only changes its sign redraws.
        static_assert(sizeof(Command) % 4 == 0 && alignof(Command) == 4);  // no padding
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (now.models > 0 || std::memcmp(&now, &before, sizeof(Command)) != 0) {
            // Both places count, the old one to be cleared and the new one to be drawn: a
            // rectangle moved from x 10..20 to 50..60 gives 10..60.
            add(now.rect);
            add(before.rect);
        }
    }
    return changed;
}

void GlUiRenderer::Draw(GlModelPreview& previews, glm::ivec2 screen, const ScreenBox* clip) {
    if (commands_.empty()) {
        return;
    }
    const glm::ivec4 scissor = clip ? clip->Scissor(screen) : glm::ivec4(0);
    const glm::ivec4* clipped = clip ? &scissor : nullptr;
    // Recording may have placed new pictures in the atlas, so its mipmaps are brought up to date
    // before the first draw.
    textures_.atlas().Prepare();
    if (clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
    }
    Begin(screen);
    for (const Command& command : commands_) {
        if (command.models == 0) {
            batch_.Add(command.texture, command.rect);
            continue;
        }
        // What was recorded before the models must reach the screen before them, or it would cover
        // them.
        batch_.Flush();
        const glm::vec2 size = command.rect.max - command.rect.min;
        previews.Draw(std::span(models_).subspan(command.firstModel, command.models),
                      command.rect.min, size, screen, clipped);
        // Sets the UI's program and blend state again for the rectangles that follow the models.
        Begin(screen);
    }
    batch_.Flush();
}

// Parents are recorded before their children, so children appear on top. An inactive object hides
// its whole subtree.
void GlUiRenderer::DrawTree(const Transform* at, float scale, bool root) {
    GameObject* object = at->gameObject();
    if (!object->activeSelf()) {
        return;
    }
    // The layout runs before the children are visited, so they are recorded where it has put them.
    if (auto* group = object->GetComponent<HorizontalLayoutGroup>(); group && group->enabled()) {
        group->Layout();
    }
    // Texts grow with the scales between them and the root canvas (a punched button's caption);
    // the root canvas's own scale places nothing.
    float below = root ? 1.0f : scale * std::abs(at->localScale().y);
    DrawObject(at, below);
    // An element collects the models of the plain transforms below it. The loop below still visits
    // those transforms, but this test keeps their models from being recorded twice.
    if (!root && object->GetComponent<RectTransform>()) {
        DrawModels(at);
    }
    for (const Transform* child : at->children()) {
        DrawTree(child, below, false);
    }
}

void GlUiRenderer::GatherModels(const Transform* at, const glm::mat4& toElement) {
    GameObject* object = at->gameObject();
    if (!object->activeSelf()) {
        return;
    }
    auto* renderer = object->GetComponent<MeshRenderer>();
    if (renderer && renderer->enabled() && renderer->mesh) {
        models_.push_back({renderer, toElement * at->localToWorldMatrix()});
    }
    for (const Transform* child : at->children()) {
        // A child with a RectTransform is an element itself and gathers its own models when
        // DrawTree reaches it.
        if (!child->gameObject()->GetComponent<RectTransform>()) {
            GatherModels(child, toElement);
        }
    }
}

void GlUiRenderer::DrawModels(const Transform* at) {
    const size_t first = models_.size();
    // Placed relative to the element's origin; the fit makes their size in the world irrelevant.
    GatherModels(at, glm::translate(glm::mat4(1.0f), -at->position()));
    // No command may be recorded without models, as Draw takes a count of 0 to mean a plain
    // rectangle.
    if (models_.size() == first) {
        return;
    }
    const Canvas::Rect rect = Canvas::ScreenRect(at);
    Command command;
    // The command refers to a range of models_: with 3 there before and 2 gathered, it starts at 3
    // and counts 2.
    command.firstModel = static_cast<uint32_t>(first);
    command.models = static_cast<uint32_t>(models_.size() - first);
    command.rect.min = rect.position;
    command.rect.max = rect.position + rect.size;
    commands_.push_back(command);
}

void GlUiRenderer::AddPlain(GlUiBatch::Rect rect) {
    const GlTextureCache::UiPicture white = textures_.UiWhite();
    rect.uvMin = white.region.uvMin;
    rect.uvMax = white.region.uvMax;
    Add(white.texture, rect);
}

void GlUiRenderer::Add(unsigned texture, const GlUiBatch::Rect& rect) {
    Command command;
    command.texture = texture;
    command.rect = rect;
    commands_.push_back(command);
}

// Records up to three layers in this order: a shadow, a border and the picture itself. The first
// two are for rounded shapes, meaning panels and buttons not drawn as icons.
void GlUiRenderer::DrawImage(const Image& image, const Canvas::Rect& rect, float scale) {
    glm::vec4 color = image.color;
    auto* button = image.gameObject()->GetComponent<Button>();
    if (button && !button->interactable) {
        color *= kDisabledTint;
    }
    const Sprite* sprite = image.sprite;
    // A sprite with a texture counts as having no shape, so its art settings play no part here.
    const Sprite::Shape shape =
        sprite && !sprite->texture ? sprite->art.shape : Sprite::Shape::None;
    const bool panel = shape == Sprite::Shape::Panel;
    // A button drawn as an icon (a round close badge) is its own shape: no tile behind it.
    const bool icon = shape == Sprite::Shape::Drawn;
    GlUiBatch::Rect quad;
    quad.min = rect.position;
    quad.max = rect.position + rect.size;
    quad.color = color;
    if (sprite) {
        quad.uvMin = {sprite->uv.x, sprite->uv.y};
        quad.uvMax = {sprite->uv.z, sprite->uv.w};
    }
    if (image.fillType == Image::FillType::Filled) {
        float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        // Fills from the bottom up and cuts the picture by the same share, so it is uncovered, not
        // squashed: at 0.25 a rectangle from y 100 to 300 starts at 250, and its picture at v
        // 0.75.
        quad.min.y = quad.max.y - rect.size.y * fill;
        quad.uvMin.y = quad.uvMax.y - (quad.uvMax.y - quad.uvMin.y) * fill;
    }
    if ((button && !icon) || panel) {
        // A panel's corners are authored in its native pixels and drawn at the canvas's scale,
        // so a stretched panel keeps round corners instead of ovals.
        const float pixels = Canvas::ScaleFactor() * scale;
        // No corner can be rounder than half the shorter side: 30 for 200 x 60. A plain button
        // there gets 60 * 0.28 = 16.8.
        const float most = std::min(rect.size.x, rect.size.y) * 0.5f;
        // The outline is that of the full rectangle, even when partly filled, so the cut edge
        // stays straight and does not get round corners of its own.
        quad.centre = rect.centre();
        quad.halfSize = rect.size * 0.5f;
        quad.radius = panel ? std::min(sprite->art.radius * pixels, most)
                            : std::min(rect.size.x, rect.size.y) * 0.28f;
        GlUiBatch::Rect shadow = quad;
        const glm::vec2 drop(0.0f, std::min(rect.size.y * 0.06f, 24.0f * pixels));
        shadow.min += drop;
        shadow.max += drop;
        // The outline moves along with the corners; left behind, it would cut off the shadow's
        // lower edge.
        shadow.centre += drop;
        shadow.color = {0.0f, 0.0f, 0.0f, 0.22f * color.a};
        AddPlain(shadow);
        const float border = panel ? std::min(sprite->art.border * pixels, most) : 0.0f;
        if (border > 0.0f && quad.max.y > quad.min.y) {
            GlUiBatch::Rect edge = quad;
            // The border keeps the accent's own colour and takes just its fading from the image.
            edge.color = sprite->art.accent * glm::vec4(1.0f, 1.0f, 1.0f, color.a);
            AddPlain(edge);
            // The picture shrinks to leave the border visible around it, its radius too: 20 with a
            // border of 4 becomes 16. If a fill is just 3 pixels high, the minimum stops at the
            // old maximum, the maximum then moves above it, and the check below drops the quad.
            quad.min = glm::min(quad.min + border, quad.max);
            quad.max -= border;
            quad.halfSize -= border;
            quad.radius = std::max(quad.radius - border, 0.0f);
        }
    }
    if (quad.max.y > quad.min.y) {
        const GlTextureCache::UiPicture picture = textures_.UiOf(sprite);
        // Up to here the coordinates are relative to the sprite's picture, which the fill relies
        // on; now they move into its region. In a region from 0.25 to 0.5, 0.5 becomes 0.375.
        quad.uvMin = picture.region.At(quad.uvMin);
        quad.uvMax = picture.region.At(quad.uvMax);
        Add(picture.texture, quad);
    }
}

void GlUiRenderer::DrawObject(const Transform* at, float scale) {
    GameObject* object = at->gameObject();
    auto* image = object->GetComponent<Image>();
    auto* text = object->GetComponent<Text>();
    if (!(image && image->enabled()) && !(text && text->enabled())) {
        return;
    }
    const Canvas::Rect rect = Canvas::ScreenRect(at);
    // The image goes first, so a caption on the same object lies on top of it.
    if (image && image->enabled()) {
        DrawImage(*image, Canvas::DrawnRect(at), scale);
    }
    if (text && text->enabled() && !text->text.empty()) {
        const float pixels = Canvas::ScaleFactor();
        glyphs_.clear();
        // The size is in screen pixels: a font size of 40 at a canvas factor of 1.5 and a scale of
        // 1.1 is laid out at 66.
        font_->Layout(text->text, text->fontSize * pixels * scale, rect.position, rect.size,
                      text->align, glyphs_);
        // Light text gets a soft drop shadow, so it reads on light backgrounds too.
        const glm::vec4 color = text->color;
        // Weighted brightness: yellow (1, 1, 0) gives 0.89 and counts as light, pure red gives 0.3
        // and does not.
        const bool light = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f > 0.6f;
        const glm::vec2 drop(0.0f, text->fontSize * pixels * scale * 0.05f);
        // Pass 0 records the shadows of all glyphs before pass 1 records the glyphs, so no shadow
        // falls on a neighbouring letter. Dark text starts at pass 1.
        for (int pass = light ? 0 : 1; pass < 2; ++pass) {
            for (const FontAtlas::Quad& glyph : glyphs_) {
                GlUiBatch::Rect quad;
                quad.min = glyph.min + (pass == 0 ? drop : glm::vec2(0.0f));
                quad.max = glyph.max + (pass == 0 ? drop : glm::vec2(0.0f));
                quad.uvMin = glyph.uvMin;
                quad.uvMax = glyph.uvMax;
                quad.color = pass == 0 ? glm::vec4(0.0f, 0.0f, 0.0f, 0.3f * color.a) : color;
                quad.uvMin = fontPicture_.region.At(quad.uvMin);
                quad.uvMax = fontPicture_.region.At(quad.uvMax);
                Add(fontPicture_.texture, quad);
            }
        }
    }
}

}  // namespace engine
