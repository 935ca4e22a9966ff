/*
 * Maps textures and sprites to GL texture ids, making each picture on its first request and
 * answering later ones from maps. A sprite that carries a texture is handed on to the texture
 * lookup; others are painted from their art or filled with a gradient, and kept under their name.
 * The UI's path tries the atlas first and falls back to the standalone lookup when the atlas has
 * no room. Failures are stored like successes, so a broken picture is tried once and then answered
 * with white.
 */
#include "engine/platform/gl/GlTextureCache.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/gl/PngFile.hpp"
#include "engine/platform/gl/SpritePainter.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

namespace {

// Tall enough that the blend shows no steps on a phone-sized screen.
constexpr int kGradientRows = 256;

// Clamping comes first because a value past 1 would not fit the byte: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// One column of a gradient, rows top to bottom.
std::vector<uint8_t> GradientColumn(const Renderer::Gradient& gradient) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kGradientRows) * 4);
    for (int row = 0; row < kGradientRows; ++row) {
        // Dividing by the row count less one makes both ends exact: row 0 has t = 0 and is the top
        // colour, row 255 has t = 1 and is the bottom colour.
        float t = static_cast<float>(row) / static_cast<float>(kGradientRows - 1);
        glm::vec4 color = gradient.top + (gradient.bottom - gradient.top) * t;
        for (int c = 0; c < 4; ++c) {
            pixels[static_cast<size_t>(row) * 4 + static_cast<size_t>(c)] = Byte(color[c]);
        }
    }
    return pixels;
}

// One pixel wide is enough, since the colour changes only down the column. The temporary column
// lives until the texture's constructor has returned.
std::unique_ptr<GlTexture> MakeGradient(const Renderer::Gradient& gradient) {
    return std::make_unique<GlTexture>(1, kGradientRows, GradientColumn(gradient).data(), false);
}

}  // namespace

GlTextureCache::GlTextureCache(std::string assetsDir, GradientOf gradientOf)
    : assetsDir_(std::move(assetsDir)), gradientOf_(std::move(gradientOf)) {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = std::make_unique<GlTexture>(1, 1, white, false);
}

unsigned GlTextureCache::Of(const Texture* texture) {
    if (!texture) {
        return White();
    }
    auto found = textures_.find(texture->GetInstanceID());
    if (found != textures_.end()) {
        // A null entry marks a picture that failed before: it is answered with white, without
        // another read or log line.
        return found->second ? found->second->id() : White();
    }
    std::unique_ptr<GlTexture> uploaded;
    // Negative dimensions count as 0 here; cast directly to size_t they would become huge sizes.
    const size_t size = static_cast<size_t>(std::max(texture->width, 0)) *
                        static_cast<size_t>(std::max(texture->height, 0)) * 4;
    // Pixels in memory must match the dimensions exactly, as the upload reads that many bytes: 2 x
    // 2 needs 16. A texture with a path is read from its file even if it also holds pixels.
    if (texture->path.empty() && size > 0 && texture->pixels.size() == size) {
        uploaded = std::make_unique<GlTexture>(texture->width, texture->height,
                                               texture->pixels.data(), true);
    } else if (!texture->path.empty()) {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
        std::string error;
        if (PngFile::Read(assetsDir_ + "/" + texture->path, width, height, pixels, error)) {
            uploaded = std::make_unique<GlTexture>(width, height, pixels.data(), true);
        } else {
            Log::Error("texture \"" + texture->name() + "\": " + error);
        }
    } else {
        Log::Error("texture \"" + texture->name() + "\" has " +
                   std::to_string(texture->pixels.size()) + " bytes of pixels for " +
                   std::to_string(texture->width) + " x " + std::to_string(texture->height));
    }
    // The id is taken before the move below, which leaves the local pointer empty.
    unsigned id = uploaded ? uploaded->id() : White();
    textures_.emplace(texture->GetInstanceID(), std::move(uploaded));
    return id;
}

unsigned GlTextureCache::Of(const Sprite* sprite) {
    if (!sprite) {
        return White();
    }
    if (sprite->texture) {
        return Of(sprite->texture);
    }
    // The name is the whole key, so sprites with the same name share the picture made for the
    // first of them.
    auto found = generated_.find(sprite->name);
    if (found != generated_.end()) {
        return found->second ? found->second->id() : White();
    }
    std::unique_ptr<GlTexture> made;
    if (sprite->art.shape != Sprite::Shape::None) {
        SpritePainter::Picture picture = SpritePainter::Paint(*sprite);
        if (!picture.rgba.empty()) {
            made = std::make_unique<GlTexture>(picture.width, picture.height, picture.rgba.data(),
                                               true);
        }
    } else if (std::optional<Renderer::Gradient> gradient =
                   gradientOf_ ? gradientOf_(*sprite) : std::nullopt) {
        made = MakeGradient(*gradient);
    }
    unsigned id = made ? made->id() : White();
    generated_.emplace(sprite->name, std::move(made));
    return id;
}

// Both corners are the same point, so a rectangle of any size samples that one spot.
GlTextureCache::UiPicture GlTextureCache::UiWhite() const {
    return {atlas_.id(), {atlas_.white(), atlas_.white()}};
}

bool GlTextureCache::HasUiPicture(const Sprite* sprite) const {
    return !sprite || sprite->texture || uiPictures_.count(sprite->name) > 0;
}

GlTextureCache::UiPicture GlTextureCache::UiOf(const Sprite* sprite) {
    const GlUiAtlas::Region whole{glm::vec2(0.0f), glm::vec2(1.0f)};
    if (!sprite) {
        return UiWhite();
    }
    if (sprite->texture) {
        return {Of(sprite->texture), whole};
    }
    auto found = uiPictures_.find(sprite->name);
    if (found != uiPictures_.end()) {
        return found->second;
    }
    // White is the starting answer: a sprite with neither art nor gradient keeps it, and it is
    // remembered under the name too.
    UiPicture picture = UiWhite();
    std::optional<GlUiAtlas::Region> placed;
    if (sprite->art.shape != Sprite::Shape::None) {
        SpritePainter::Picture painted = SpritePainter::Paint(*sprite);
        if (!painted.rgba.empty()) {
            placed = atlas_.Place(painted.width, painted.height, painted.rgba.data());
            // When the atlas refuses the picture, Of paints the sprite again into a texture that
            // generated_ owns, so the id stored here stays valid as long as the cache lives.
            picture = placed ? UiPicture{atlas_.id(), *placed} : UiPicture{Of(sprite), whole};
        }
    } else if (std::optional<Renderer::Gradient> gradient =
                   gradientOf_ ? gradientOf_(*sprite) : std::nullopt) {
        placed = atlas_.Place(1, kGradientRows, GradientColumn(*gradient).data());
        picture = placed ? UiPicture{atlas_.id(), *placed} : UiPicture{Of(sprite), whole};
    }
    uiPictures_.emplace(sprite->name, picture);
    return picture;
}

}  // namespace engine
