#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"

namespace engine {

// A UI text line or block.
class Text : public Cloneable<Text> {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    glm::vec4 color{1.0f};
    float fontSize = 48.0f;
    Align align = Align::Center;
};

}  // namespace engine
