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
    // How a screen reader says the text, where the words alone would not tell what they count:
    // a pattern whose "{0}" stands for the text ("{0} coins"); empty: the text as shown.
    std::string spoken;

    std::string Spoken() const {
        const size_t at = spoken.find("{0}");
        if (spoken.empty() || text.empty()) {
            return text;
        }
        return at == std::string::npos ? spoken
                                       : spoken.substr(0, at) + text + spoken.substr(at + 3);
    }
};

}  // namespace engine
