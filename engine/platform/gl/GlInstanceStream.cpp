/*
 * Packs a frame's batches one after another into a single GL buffer. Begin swaps in new storage if
 * the last frame wrote anything, and Push returns the offset to draw from.
 */
#include "engine/platform/gl/GlInstanceStream.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

namespace {
// Batches start on 16-byte boundaries, where every attribute type is happy.
constexpr size_t kAlignment = 16;
constexpr size_t kFirstCapacity = 64 * 1024;
}  // namespace

GlInstanceStream::GlInstanceStream() {
    glGenBuffers(1, &buffer_);
    Reserve(kFirstCapacity);
}

GlInstanceStream::~GlInstanceStream() {
    glDeleteBuffers(1, &buffer_);
}

void GlInstanceStream::Reserve(size_t bytes) {
    capacity_ = bytes;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // New storage: draws already made keep reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    used_ = 0;
}

void GlInstanceStream::Begin() {
    if (used_ > 0) {
        Reserve(capacity_);
    }
}

size_t GlInstanceStream::Push(const void* data, size_t bytes) {
    // Rounds up to the next multiple of 16: with 20 bytes used, the batch starts at 32.
    size_t offset = (used_ + kAlignment - 1) / kAlignment * kAlignment;
    if (offset + bytes > capacity_) {
        // Growing drops what was pushed before, so each batch must be drawn before the next Push;
        // its offset means nothing in the new storage.
        Reserve(std::max(capacity_ * 2, bytes + kAlignment));
        offset = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                    data);
    used_ = offset + bytes;
    return offset;
}

}  // namespace engine
