/*
 * Draws one small mesh many times, with per-instance values taken from a shared stream. The
 * constructor records the fixed state in a vertex array: the corners, and which attributes advance
 * per instance. Draw then points those attributes at the batch's offset as returned by the
 * stream's Push.
 */
#include "engine/platform/gl/GlInstancedShape.hpp"

#include <GLES3/gl3.h>

#include <utility>

#include "engine/platform/gl/GlInstanceStream.hpp"

namespace engine {

// Twelve floats with two components make six vertices. Location 0 belongs to the corners, so the
// listed attributes must use other locations.
GlInstancedShape::GlInstancedShape(const std::vector<float>& corners, int cornerComponents,
                                   std::vector<Attribute> attributes, size_t stride)
    : vertexCount_(static_cast<int>(corners.size()) / cornerComponents),
      attributes_(std::move(attributes)),
      stride_(stride) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &corners_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                 corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, cornerComponents, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (const Attribute& attribute : attributes_) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribDivisor(attribute.location, 1);
    }
    glBindVertexArray(0);
}

GlInstancedShape::~GlInstancedShape() {
    glDeleteBuffers(1, &corners_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlInstancedShape::Draw(const GlInstanceStream& stream, size_t offset, int count) const {
    if (count <= 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this must come
    // before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer());
    // ES 3.0 has no base instance: the batch is found by pointing the attributes at it.
    for (const Attribute& attribute : attributes_) {
        // A batch at byte 64 with an attribute at 8 is read from byte 72, then every stride_ bytes
        // after that.
        glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride_),
                              reinterpret_cast<const void*>(offset + attribute.offset));
    }
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_, count);
    glBindVertexArray(0);
}

}  // namespace engine
