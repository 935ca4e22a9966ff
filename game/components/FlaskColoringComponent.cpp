#include "game/components/FlaskColoringComponent.hpp"

#include "game/GameExtensions.hpp"

void FlaskColoringComponent::Color(glm::vec4 color) {
    if (bottom) {
        GameExtensions::SetBlockColor(bottom, color);
    }
}
