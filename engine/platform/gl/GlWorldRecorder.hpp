#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlWorldView.hpp"
#include "engine/platform/gl/ShadowGroups.hpp"

namespace engine {

class Camera;
class GlMeshCache;
class GlTextureCache;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

// Turns what one camera sees into a GlWorldView, in the order it is drawn: the backdrops; the
// opaque meshes, each board with the shadows of the balls and flask bottoms over it; see-through
// meshes farthest first; the balls farthest first, batched by texture; every glass part and flask
// bottom farthest first, each with its far side before its near side; world sprites by sorting
// order; confetti. Balls, glass and flask bottoms (spheres, tubes and tube bottoms with the ball,
// unlit, glass or flaskBottom shader) become traced instances; other meshes are generated and
// uploaded on first use. What it gathers is kept between frames, so a steady scene allocates
// nothing.
class GlWorldRecorder {
public:
    GlWorldRecorder(GlTextureCache& textures, GlMeshCache& meshes)
        : textures_(textures), meshes_(meshes) {}

    // The renderers are active and enabled; the camera's view covers the whole screen.
    void Record(const Camera& camera, const std::vector<const MeshRenderer*>& meshes,
                const std::vector<const SpriteRenderer*>& sprites,
                const std::vector<const ParticleSystem*>& particles, glm::ivec2 screen,
                GlWorldView& view);

    // A view of meshes alone, which cast no shadows (a UI preview): BeginMeshes, Queue each
    // mesh, then Finish into a view whose settings are set.
    void BeginMeshes() { casters_.clear(); }
    // Sorts one renderer into the lists it is drawn from.
    void Queue(const MeshRenderer& renderer, const glm::mat4& modelView);
    // Moves what Queue gathered into the view, in drawing order, with the shadows of the
    // casters gathered on every board.
    void Finish(GlWorldView& view);

private:
    // A see-through mesh or traced shape and where it is, for sorting back to front.
    template <class T>
    struct Sorted {
        T item;
        float distance;  // from the camera, along its view
        size_t order;    // keeps equal distances in scene order
        uint32_t texture;
    };

    GlTextureCache& textures_;
    GlMeshCache& meshes_;
    std::vector<GlWorldView::Mesh> opaque_;
    std::vector<Sorted<GlWorldView::Mesh>> transparent_;
    std::vector<Sorted<GlWorldView::Traced>> ballsSorted_;
    std::vector<Sorted<GlWorldView::Traced>> glassSorted_;
    std::vector<glm::vec4> casters_;  // view-space centre and radius
    ShadowGroups shadowGroups_;
    std::vector<std::pair<int, size_t>> sprites_;  // sorting order, index
    size_t queued_ = 0;
};

}  // namespace engine
