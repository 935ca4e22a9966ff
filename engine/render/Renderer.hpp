#pragma once
#include <functional>
#include <optional>
#include <utility>

#include <glm/vec2.hpp>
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
        // The pixels it was drawn at when it was (the screen's, or fewer at a pixel budget).
        glm::ivec2 worldSize{0};
    };

    virtual ~Renderer() = default;

    virtual void Render(World& world) = 0;
    virtual FrameStats lastFrame() const { return {}; }
    // Whether the framebuffer Render draws into keeps what this renderer drew into it last,
    // until it draws again (a window whose swap preserves its back buffer). Then a frame that
    // changes only part of the picture, a pulsing button, draws only that part.
    virtual void SetTargetKeepsPixels(bool keeps) { (void)keeps; }
    // At most `pixels` pixels for what the cameras see (0, the default: the screen's own). On a
    // screen with more, it is drawn smaller, keeping its proportions, and scaled up under the UI,
    // which is still drawn at every pixel of the screen: a phone's dense screen shades fewer
    // pixels of smooth 3D while its text stays sharp.
    virtual void SetWorldPixelBudget(int pixels) { (void)pixels; }

    virtual void SetGradientSource(GradientSource source) { gradients_ = std::move(source); }

    // Whether Render has work of its own to do now though `world` shows nothing new (a font
    // baked a part a frame, a look for a file that was not there): a player that skips the
    // frames of a still world renders this one all the same. Such a frame draws nothing unless
    // what it shows changes.
    virtual bool HasPendingWork(const World& world) const {
        (void)world;
        return false;
    }

protected:
    std::optional<Gradient> GradientOf(const Sprite& sprite) const {
        return gradients_ ? gradients_(sprite) : std::nullopt;
    }

private:
    GradientSource gradients_;
};

}  // namespace engine
