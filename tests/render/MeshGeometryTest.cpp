/*
 * Checks the triangles built for each mesh shape on the CPU, with no renderer involved. One test
 * runs a table of shapes through the same size and checks bounds, normals and winding; the other
 * gives counts too small for a solid and expects them to be raised.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/World.hpp"
#include "engine/platform/gl/MeshGeometry.hpp"
#include "engine/render/Mesh.hpp"

namespace rendertest {
namespace {

using engine::Mesh;
using engine::MeshGeometry;

struct ShapeCase {
    const char* name;
    Mesh::Shape shape;
    glm::vec3 low;  // the bounds the shape must fill
    glm::vec3 high;
};

// radius 0.5, width 2, height 3, depth 4
const ShapeCase kShapes[] = {
    {"sphere", Mesh::Shape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"tube", Mesh::Shape::Tube, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
    {"tube bottom", Mesh::Shape::TubeBottom, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.0f, 0.5f}},
    {"plane", Mesh::Shape::Plane, {-1.0f, 0.0f, -2.0f}, {1.0f, 0.0f, 2.0f}},
    {"quad", Mesh::Shape::Quad, {-1.0f, -1.5f, 0.0f}, {1.0f, 1.5f, 0.0f}},
};

// Culling keeps counter-clockwise faces: every triangle must wind so that it faces the way its
// normals point, or the renderer would show the inside of balls and hide the board.
TEST(MeshGeometryTest, EveryShapeFillsItsBoundsWithTrianglesFacingAlongTheirNormals) {
    engine::World world;
    for (const ShapeCase& c : kShapes) {
        Mesh mesh(c.name);
        mesh.shape = c.shape;
        mesh.radius = 0.5f;
        mesh.width = 2.0f;
        mesh.height = 3.0f;
        mesh.depth = 4.0f;
        // On an even grid that starts on an axis, 12 segments put a vertex at every quarter turn.
        // With 10, one pair of sides would reach only about 0.476 instead of 0.5 and miss its
        // bounds.
        mesh.segments = 12;
        mesh.rings = 6;
        MeshGeometry geometry = MeshGeometry::Build(mesh);
        ASSERT_FALSE(geometry.indices.empty()) << c.name;
        ASSERT_EQ(geometry.indices.size() % 3, 0u) << c.name;

        // The limits start inside out, so the first vertex replaces both.
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (const MeshGeometry::Vertex& vertex : geometry.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f) << c.name;
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], c.low[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(high[axis], c.high[axis], 1e-4f) << c.name << " axis " << axis;
        }
        for (size_t i = 0; i < geometry.indices.size(); i += 3) {
            // at() throws on an index beyond the vertices, which fails the test instead of reading
            // stray memory.
            const auto& a = geometry.vertices.at(geometry.indices[i]);
            const auto& b = geometry.vertices.at(geometry.indices[i + 1]);
            const auto& d = geometry.vertices.at(geometry.indices[i + 2]);
            // The cross product points to the side from which the corners run counter-clockwise:
            // (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
            glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(face) < 1e-6f) {
                continue;  // the sliver cells at a pole
            }
            // Only the sign counts, so neither vector needs normalizing.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
                << c.name << " triangle " << i / 3;
        }
    }
}

TEST(MeshGeometryTest, TooFewSegmentsAndRingsStillMakeAClosedShape) {
    engine::World world;
    Mesh mesh("coarse");
    mesh.shape = Mesh::Shape::Sphere;
    mesh.segments = 0;
    mesh.rings = -4;
    MeshGeometry geometry = MeshGeometry::Build(mesh);
    // The counts are those of 3 segments and 2 rings: 4 x 3 vertices, one more than the cells each
    // way, and 6 indices for each of the 3 x 2 cells.
    EXPECT_EQ(geometry.vertices.size(), 4u * 3u);
    EXPECT_EQ(geometry.indices.size(), 3u * 2u * 6u);
}

}  // namespace
}  // namespace rendertest
