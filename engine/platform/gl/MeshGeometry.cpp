/*
 * Generates vertices and indices for the simple shapes a Mesh can describe. Each shape gives Grid
 * a function from (u, v) to a vertex, and Grid samples it row by row and joins the samples into
 * triangles. Which way u and v run therefore decides which side of a triangle is its front.
 */
#include "engine/platform/gl/MeshGeometry.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.hpp"

namespace engine {

namespace {

// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)`, u around and v along, joined
// into two triangles per cell, wound counter-clockwise seen from where the normals point.
template <class At>
void Grid(MeshGeometry& geometry, int columns, int rows, At at) {
    // Indices count from the vertices already present, so a second grid could be added to the same
    // geometry.
    const auto first = static_cast<uint32_t>(geometry.vertices.size());
    for (int row = 0; row <= rows; ++row) {
        // Inclusive, so a closed shape gets its first column again at u = 1, and the texture ends
        // there instead of running backwards to 0.
        for (int column = 0; column <= columns; ++column) {
            float u = static_cast<float>(column) / static_cast<float>(columns);
            float v = static_cast<float>(row) / static_cast<float>(rows);
            geometry.vertices.push_back(at(u, v));
        }
    }
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (uint32_t row = 0; row < static_cast<uint32_t>(rows); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(columns); ++column) {
            // With 3 columns the stride is 4: the cell at row 1, column 2 has a = 6 and b = 10,
            // giving triangles 6, 10, 7 and 7, 10, 11.
            uint32_t a = first + row * stride + column;
            uint32_t b = a + stride;
            geometry.indices.insert(geometry.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// A point on a sphere of radius r: `around` 0..1 about y, `down` 0..1 from the top pole.
MeshGeometry::Vertex OnSphere(float r, float around, float down, float downRange) {
    // Around 0 faces +z and 0.25 faces +x; down 0 is +y.
    float theta = around * glm::two_pi<float>();
    float phi = down * downRange;
    glm::vec3 normal(std::sin(phi) * std::sin(theta), std::cos(phi),
                     std::sin(phi) * std::cos(theta));
    return {normal * r, normal, {around, down}};
}

}  // namespace

MeshGeometry MeshGeometry::Build(const Mesh& mesh) {
    MeshGeometry geometry;
    const int segments = std::max(mesh.segments, 3);
    const int rings = std::max(mesh.rings, 2);
    const float r = mesh.radius;
    switch (mesh.shape) {
        case Mesh::Shape::Sphere:
            Grid(geometry, segments, rings,
                 [r](float u, float v) { return OnSphere(r, u, v, glm::pi<float>()); });
            break;
        case Mesh::Shape::TubeBottom:
            // The lower half only: from the rim at y = 0 down to the pole.
            Grid(geometry, segments, rings, [r](float u, float v) {
                // Maps v to the lower half: v = 0.5 gives 0.75, which is 135 degrees from the top
                // pole.
                return OnSphere(r, u, 0.5f + 0.5f * v, glm::pi<float>());
            });
            break;
        case Mesh::Shape::Tube: {
            const float h = mesh.height;
            Grid(geometry, segments, 1, [r, h](float u, float v) {
                float theta = u * glm::two_pi<float>();
                glm::vec3 normal(std::sin(theta), 0.0f, std::cos(theta));
                // Centred on the origin, from +h/2 at v = 0 to -h/2 at v = 1, with both ends open.
                return Vertex{normal * r + glm::vec3(0.0f, h * (0.5f - v), 0.0f), normal, {u, v}};
            });
            break;
        }
        case Mesh::Shape::Plane: {
            const float w = mesh.width;
            const float d = mesh.depth;
            Grid(geometry, 1, 1, [w, d](float u, float v) {
                // v grows towards +z, which makes the winding face +y like the normal.
                return Vertex{{w * (u - 0.5f), 0.0f, d * (v - 0.5f)}, {0.0f, 1.0f, 0.0f}, {u, v}};
            });
            break;
        }
        case Mesh::Shape::Quad:
            return Quad(mesh.width, mesh.height);
    }
    return geometry;
}

MeshGeometry MeshGeometry::Quad(float width, float height) {
    MeshGeometry geometry;
    Grid(geometry, 1, 1, [width, height](float u, float v) {
        // y falls as v grows; that puts v = 0 at the top and also turns the front face to +z.
        return Vertex{{width * (u - 0.5f), height * (0.5f - v), 0.0f}, {0.0f, 0.0f, 1.0f}, {u, v}};
    });
    return geometry;
}

}  // namespace engine
