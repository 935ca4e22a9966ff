#pragma once
#include <cstddef>

namespace engine {

// One buffer that every instanced draw of a frame takes its instances from: each batch is copied
// in after the last, and the next frame starts over in fresh storage, so writing never waits for
// the driver to finish drawing the frame before. The storage grows to the largest frame and then
// stays: a steady scene allocates nothing here.
class GlInstanceStream {
public:
    GlInstanceStream();
    ~GlInstanceStream();
    GlInstanceStream(const GlInstanceStream&) = delete;
    GlInstanceStream& operator=(const GlInstanceStream&) = delete;

    // Starts a frame.
    void Begin();
    // Copies `bytes` in; the byte offset they start at in buffer().
    size_t Push(const void* data, size_t bytes);
    unsigned buffer() const { return buffer_; }

private:
    void Reserve(size_t bytes);

    unsigned buffer_ = 0;
    size_t capacity_ = 0;
    size_t used_ = 0;
};

}  // namespace engine
