#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/gl/GlTextureCache.hpp"
#include "engine/platform/gl/GlUiRenderer.hpp"
#include "engine/platform/gl/GlWorldRenderer.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class ParticleSystem;

class Camera;
class Canvas;
class GameObject;
class MeshRenderer;
class SpriteRenderer;

// The OpenGL ES 3.0 (WebGL2) renderer: draws the current world into the framebuffer bound when
// Render is called, which must be the size of the world's screen. It needs a current GL context
// for its whole life. What it gathers each frame goes into vectors kept between frames, so a
// steady scene allocates nothing.
class GlRenderer final : public Renderer {
public:
    // The bundled font, relative to the assets folder.
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

    // Null with one clear message when a shader does not build or the font cannot be read.
    static std::unique_ptr<GlRenderer> Create(const std::string& assetsDir, std::string& error);

    void Render(World& world) override;

private:
    explicit GlRenderer(const std::string& assetsDir);
    // `underCanvas`: an object above is a Canvas.
    void Gather(const GameObject* object, bool underCanvas);

    GlTextureCache textures_;
    std::unique_ptr<GlWorldRenderer> world_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::vector<std::pair<const Camera*, size_t>> cameras_;
    std::vector<const MeshRenderer*> meshes_;
    std::vector<const SpriteRenderer*> sprites_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<std::pair<const Canvas*, size_t>> canvasOrder_;
    std::vector<const Canvas*> canvases_;
};

}  // namespace engine
