#pragma once
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Screen-space rectangles gathered into as few draws as the pictures allow: consecutive
// rectangles with the same texture go out in one draw. The vertex storage is kept between
// frames, so a steady UI allocates nothing.
class GlUiBatch {
public:
    struct Rect {
        glm::vec2 min{0.0f};  // pixels, y down
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{1.0f};
        glm::vec4 color{1.0f};
        // The rounded outline the rectangle is cut to: centre, half size and corner radius in
        // pixels; no cut when the radius is 0.
        glm::vec2 centre{0.0f};
        glm::vec2 halfSize{0.0f};
        float radius = 0.0f;
    };

    GlUiBatch();
    ~GlUiBatch();
    GlUiBatch(const GlUiBatch&) = delete;
    GlUiBatch& operator=(const GlUiBatch&) = delete;

    void Add(unsigned texture, const Rect& rect);
    // Draws what was added with the UI program bound.
    void Flush();
    // Draw calls made since the last call.
    int TakeDrawCalls() { return std::exchange(drawCalls_, 0); }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 shape;
        float radius;
    };

    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    size_t bufferBytes_ = 0;
    unsigned texture_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace engine
