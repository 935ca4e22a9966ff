#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/platform/gl/GlTexture.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Texture;
struct Sprite;

// Every picture the renderer draws, uploaded on first use and kept: textures made in code or
// read from files under assets/ (by the asset's instance id, which is never reused), pictures
// painted from the art of sprites without a texture, or else their gradients (by sprite name),
// and one white pixel for plain colours. A picture that cannot be read is reported once and drawn
// white.
class GlTextureCache {
public:
    using GradientOf = std::function<std::optional<Renderer::Gradient>(const Sprite&)>;

    GlTextureCache(std::string assetsDir, GradientOf gradientOf);

    unsigned White() const { return white_->id(); }
    unsigned Of(const Texture* texture);
    unsigned Of(const Sprite* sprite);

private:
    std::string assetsDir_;
    GradientOf gradientOf_;
    std::unique_ptr<GlTexture> white_;
    std::unordered_map<int, std::unique_ptr<GlTexture>> textures_;
    std::unordered_map<std::string, std::unique_ptr<GlTexture>> generated_;
};

}  // namespace engine
