#pragma once

namespace engine {

struct MeshGeometry;

// A shape uploaded once: vertex array, vertex and index buffers.
class GlMesh {
public:
    explicit GlMesh(const MeshGeometry& geometry);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

private:
    unsigned vertexArray_ = 0;
    unsigned buffers_[2] = {0, 0};
    int indexCount_ = 0;
};

}  // namespace engine
