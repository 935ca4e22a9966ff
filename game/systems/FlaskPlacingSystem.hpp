#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.hpp"
#include "framework/GameSystem.hpp"

// Creates the board plane and lays the flasks out in rows; again whenever a flask is added.
class FlaskPlacingSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override;
    void Place();

    // Set with the scene; every array holds one element per view variant.
    std::vector<engine::GameObject*> planeTemplates;
    std::vector<engine::Transform*> planeParents;
    std::vector<glm::vec2> placeRanges;
    float flaskYPos = 0.0f;
    std::vector<float> flaskOffsetZ;
    std::vector<int> maxRows;
};
