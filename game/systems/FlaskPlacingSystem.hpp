#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.hpp"
#include "framework/GameSystem.hpp"

// Creates the board plane and lays the flasks out in rows; again whenever a flask is added. Each
// row stands half a flask's spacing across from the rows beside it, so every flask of a row
// behind shows between two of the row in front. No two flasks' tap areas meet: a crowded board
// takes more rows, up to its most, then smaller flasks.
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
    // How many flasks a row takes before the board starts another, up to `maxRows`.
    std::vector<float> rowLengths;

private:
    struct Grid {
        int rows = 1;
        int perRow = 1;
        int lastRow = 1;
        // Across the board, in spacings from its middle, one per flask in list order.
        std::vector<float> across;
        float xStep = 0.0f;
        float zStep = 0.0f;
        // The least distance between neighbouring flasks, across or in depth.
        float pitch = 0.0f;
    };
    static Grid MakeGrid(int flasks, int rows, glm::vec2 range);
};
