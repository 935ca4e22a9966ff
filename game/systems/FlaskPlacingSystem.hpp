#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.hpp"
#include "framework/GameSystem.hpp"

// Creates the board plane and lays the flasks out in rows; again whenever a flask is added. Each
// row stands half a flask's spacing across from the rows beside it, so every flask of a row
// behind shows between two of the row in front. No two flasks' tap areas meet: a crowded board
// takes more rows, up to its most, then smaller flasks. Nor does a flask in front hide a ball of
// a row behind: where rows stand too close for that, the flasks are smaller. How many rows a
// board takes on a screen is the framing's choice (BoardFramingSystem), which tries each.
class FlaskPlacingSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override;
    // In the rows the framing chose for this board, or as many as `rowLengths` asks.
    void Place();
    // In `rows` rows (1 to MostRows), remembered for the next Place of this board. A row stands
    // wider by `widening` of itself for every world unit it stands farther back than the
    // board's middle (how much smaller the camera sees it there); the rows stand as close in
    // depth as the rows behind them allow, or, up to `depth` 1, as far apart as the board's
    // range spreads them.
    void PlaceInRows(int rows, float widening = 0.0f, float depth = 1.0f);
    int MostRows() const;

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
    // The room a flask's tap area needs, with the gap beside it.
    float Needed() const;
    void Lay(const Grid& grid);

    int chosenRows_ = 0;
    float widening_ = 0.0f;
    float depth_ = 1.0f;
    // The number of flasks the rows were chosen for.
    int chosenFor_ = 0;
};
