#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.hpp"
#include "framework/GameSystem.hpp"

// Creates the board plane and lays the flasks out in rows; again whenever a flask is added. No
// two flasks' tap areas meet: a crowded board takes more rows, up to its most, then smaller
// flasks.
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

private:
    struct Grid {
        int rows = 1;
        int perRow = 1;
        int lastRow = 1;
        // The least distance between neighbouring flasks, across or in depth.
        float pitch = 0.0f;
    };
    static Grid MakeGrid(int flasks, int rows, glm::vec2 range);
};
