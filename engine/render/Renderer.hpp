#pragma once
#include <functional>
#include <optional>
#include <utility>

#include <glm/vec4.hpp>

namespace engine {

class World;
struct Sprite;

// Draws a world's frame to the screen the world names: every active, enabled camera in depth
// order (backdrop sprites, opaque meshes, then see-through ones back to front, then world
// sprites), then every active canvas above them. Sprite renderers with a negative sorting order
// are backdrops: they cover the camera's whole view, behind everything it sees. What the cameras
// see may be kept from frame to frame and drawn again only when it changed, with the canvases
// drawn over it every frame.
//
// The back-ends (OpenGL ES in a window, in a browser or headless) live under engine/platform.
class Renderer {
public:
    // A vertical blend, top to bottom, for sprites that have neither a texture nor art.
    struct Gradient {
        glm::vec4 top{1.0f};
        glm::vec4 bottom{1.0f};
    };
    // The gradient a sprite without a texture is painted with; nothing paints it plain white.
    using GradientSource = std::function<std::optional<Gradient>(const Sprite&)>;

    // What the last frame cost.
    struct FrameStats {
        int drawCalls = 0;
        // Whether the cameras' picture was drawn anew (else the kept one was shown again).
        bool worldRedrawn = false;
    };

    virtual ~Renderer() = default;

    virtual void Render(World& world) = 0;
    virtual FrameStats lastFrame() const { return {}; }

    virtual void SetGradientSource(GradientSource source) { gradients_ = std::move(source); }

protected:
    std::optional<Gradient> GradientOf(const Sprite& sprite) const {
        return gradients_ ? gradients_(sprite) : std::nullopt;
    }

private:
    GradientSource gradients_;
};

}  // namespace engine
