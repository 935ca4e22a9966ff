#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class GlInstanceStream;

// A small shape drawn once per instance: its corners are uploaded once (attribute 0), each
// instance's values are read from a GlInstanceStream batch through the attributes listed, all
// floats.
class GlInstancedShape {
public:
    struct Attribute {
        unsigned location;
        int components;
        size_t offset;  // bytes from the start of an instance
    };

    // `corners`: `cornerComponents` floats a vertex, drawn as a list of triangles.
    GlInstancedShape(const std::vector<float>& corners, int cornerComponents,
                     std::vector<Attribute> attributes, size_t stride);
    ~GlInstancedShape();
    GlInstancedShape(const GlInstancedShape&) = delete;
    GlInstancedShape& operator=(const GlInstancedShape&) = delete;

    // Draws `count` instances starting `offset` bytes into the stream's buffer.
    void Draw(const GlInstanceStream& stream, size_t offset, int count) const;

private:
    unsigned vertexArray_ = 0;
    unsigned corners_ = 0;
    int vertexCount_ = 0;
    std::vector<Attribute> attributes_;
    size_t stride_;
};

}  // namespace engine
