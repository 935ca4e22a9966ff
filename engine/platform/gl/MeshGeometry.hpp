#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Mesh;

// The triangles of a generated shape, ready to upload: counter-clockwise front faces, normals
// pointing out of the shape, texture coordinates 0..1.
struct MeshGeometry {
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec2 uv{0.0f};
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Builds the shape a mesh describes; segment and ring counts below 3 and 2 are raised to
    // those, the least that still encloses anything.
    static MeshGeometry Build(const Mesh& mesh);
    // A `width` x `height` rectangle in the xy plane facing +z, v = 0 along its top edge.
    static MeshGeometry Quad(float width, float height);
};

}  // namespace engine
