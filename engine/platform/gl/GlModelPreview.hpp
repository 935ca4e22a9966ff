#pragma once
#include <span>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlWorldView.hpp"

namespace engine {

class GlWorldRecorder;
class GlWorldRenderer;
class MeshRenderer;

// Draws the UI's 3D pictures (a shop card's balls): meshes seen from the front and a little
// above with a parallel projection fitted to a screen rectangle, so that they fill it whatever
// their size in the world. They are recorded and drawn as a camera's view is, without shadows.
class GlModelPreview {
public:
    // A mesh shown inside the UI, placed relative to the element it belongs to.
    struct Model {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 placement{1.0f};
    };

    GlModelPreview(GlWorldRecorder& recorder, GlWorldRenderer& world)
        : recorder_(recorder), world_(world) {}

    // Draws the models into a screen rectangle (pixels, top-left origin, y down), and only
    // there, and only inside `scissor` (GL's x, y, width, height) when there is one. Leaves the
    // viewport covering the whole screen again, and the scissor test as it found it.
    void Draw(std::span<const Model> models, glm::vec2 position, glm::vec2 size, glm::ivec2 screen,
              const glm::ivec4* scissor = nullptr);

private:
    GlWorldRecorder& recorder_;
    GlWorldRenderer& world_;
    GlWorldView view_;  // kept between previews, so a steady frame allocates nothing
};

}  // namespace engine
