#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/platform/gl/GlTexture.hpp"
#include "engine/platform/gl/GlUiAtlas.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Texture;
struct Sprite;

// Every picture the renderer draws, uploaded on first use and kept: textures made in code or
// read from files under assets/ (by the asset's instance id, which is never reused), pictures
// painted from the art of sprites without a texture, or else their gradients (by sprite name),
// and one white pixel for plain colours. A picture that cannot be read is reported once and drawn
// white. The UI's pictures made from art go into one atlas, drawn in a batch with the font.
class GlTextureCache {
public:
    using GradientOf = std::function<std::optional<Renderer::Gradient>(const Sprite&)>;

    GlTextureCache(std::string assetsDir, GradientOf gradientOf);

    unsigned White() const { return white_->id(); }
    unsigned Of(const Texture* texture);
    unsigned Of(const Sprite* sprite);

    // A picture for the UI: from the atlas where it fits (every picture made from a sprite's art
    // or gradient), else a texture of its own with the region 0..1.
    struct UiPicture {
        unsigned texture = 0;
        GlUiAtlas::Region region;
    };
    UiPicture UiOf(const Sprite* sprite);
    // Whether UiOf has made the sprite's picture already (or needs none: a texture's).
    bool HasUiPicture(const Sprite* sprite) const;
    // Plain colour for the UI: a point of the atlas's white.
    UiPicture UiWhite() const;
    GlUiAtlas& atlas() { return atlas_; }

private:
    std::string assetsDir_;
    GradientOf gradientOf_;
    std::unique_ptr<GlTexture> white_;
    std::unordered_map<int, std::unique_ptr<GlTexture>> textures_;
    std::unordered_map<std::string, std::unique_ptr<GlTexture>> generated_;
    GlUiAtlas atlas_;
    std::unordered_map<std::string, UiPicture> uiPictures_;  // by sprite name
};

}  // namespace engine
