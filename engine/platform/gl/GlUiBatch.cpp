/*
 * Gathers coloured, textured rectangles as triangle corners and draws each run of equal texture at
 * once. Add turns a rectangle into six vertices, first flushing what is held when the texture
 * differs; Flush uploads the held vertices, draws them and empties the list. The caller binds the
 * program and blend state before either call, since Add may draw too, and ends with Flush, or the
 * last run is not drawn.
 */
#include "engine/platform/gl/GlUiBatch.hpp"

#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {

GlUiBatch::GlUiBatch() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, shape));
    attribute(4, 1, offsetof(Vertex, radius));
    glBindVertexArray(0);
}

GlUiBatch::~GlUiBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlUiBatch::Add(unsigned texture, const Rect& rect) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    auto corner = [&](float x, float y, float u, float v) {
        glm::vec2 position(x, y);
        vertices_.push_back({position,
                             {u, v},
                             rect.color,
                             glm::vec4(position - rect.centre, rect.halfSize),
                             rect.radius});
    };
    const glm::vec2 a = rect.min;
    const glm::vec2 b = rect.max;
    // Two triangles sharing the diagonal from top right to bottom left: six corners, since no
    // index buffer is used.
    corner(a.x, a.y, rect.uvMin.x, rect.uvMin.y);
    corner(a.x, b.y, rect.uvMin.x, rect.uvMax.y);
    corner(b.x, a.y, rect.uvMax.x, rect.uvMin.y);
    corner(b.x, a.y, rect.uvMax.x, rect.uvMin.y);
    corner(a.x, b.y, rect.uvMin.x, rect.uvMax.y);
    corner(b.x, b.y, rect.uvMax.x, rect.uvMax.y);
}

void GlUiBatch::Flush() {
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > bufferBytes_) {
        // Grows to twice the need, so small increases do not reallocate: 100 rectangles are 600
        // vertices of 13 floats, 31200 bytes, and get 62400.
        bufferBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace engine
