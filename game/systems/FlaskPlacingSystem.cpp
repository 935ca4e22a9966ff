#include "game/systems/FlaskPlacingSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/signals/BonusFlaskSignal.hpp"

namespace {

// World units left between the tap areas of neighbouring flasks.
constexpr float kGap = 0.05f;

// The widest side of a flask's tap area at its authored size, across the board or in depth (its
// local third axis is its height). Zero for a flask that cannot be tapped.
float Footprint(const FlaskComponent* flask) {
    const auto* box = flask->gameObject()->GetComponent<engine::BoxCollider>();
    return box ? std::max(box->size.x, box->size.y) : 0.0f;
}

}  // namespace

void FlaskPlacingSystem::OnInit() {
    Zolvan::Signals::Get<BonusFlaskSignal>().AddListener([this] { Place(); }, 1);
    auto v = static_cast<size_t>(game->viewVariant);
    game->plane = engine::Instantiate(planeTemplates.at(v), planeParents.at(v));
    planeParents.at(v)->gameObject()->SetActive(true);
    Place();
}

FlaskPlacingSystem::Grid FlaskPlacingSystem::MakeGrid(int flasks, int rows, glm::vec2 range) {
    Grid grid;
    grid.rows = rows;
    // Halves away from zero: 2.5 flasks per row become 3. The last row takes the rest.
    grid.perRow =
        static_cast<int>(std::lround(static_cast<float>(flasks) / static_cast<float>(rows)));
    grid.lastRow = flasks - grid.perRow * (rows - 1);
    int widest = std::max(grid.perRow, grid.lastRow);
    grid.pitch = std::min(2.0f * range.x / static_cast<float>(widest + 1),
                          2.0f * range.y / static_cast<float>(rows + 1));
    return grid;
}

void FlaskPlacingSystem::Place() {
    const auto& flasks = game->flasks;
    int n = static_cast<int>(flasks.size());
    if (n == 0) {
        return;
    }
    auto v = static_cast<size_t>(game->viewVariant);
    glm::vec2 range = placeRanges.at(v);
    int most = std::min(maxRows.at(v), n);
    float rowCount = std::clamp(static_cast<float>(n) / 3.0f, 1.0f, static_cast<float>(most));
    Grid grid = MakeGrid(n, static_cast<int>(std::lround(rowCount)), range);
    // A board too crowded for its flasks takes more rows, up to the most allowed, and if that is
    // not enough, the flasks shrink until no two tap areas meet.
    float needed = 0.0f;
    for (FlaskComponent* flask : flasks) {
        needed = std::max(needed, Footprint(flask));
    }
    needed += needed > 0.0f ? kGap : 0.0f;
    for (int rows = grid.rows + 1; grid.pitch < needed && rows <= most; ++rows) {
        Grid more = MakeGrid(n, rows, range);
        if (more.lastRow >= 1 && more.pitch > grid.pitch) {
            grid = more;
        }
    }
    float scale = grid.pitch < needed ? grid.pitch / needed : 1.0f;

    float xStep = 2.0f * range.x / static_cast<float>(grid.perRow + 1);
    float zStep = 2.0f * range.y / static_cast<float>(grid.rows + 1);
    int r = 1;
    int c = 1;
    for (FlaskComponent* flask : flasks) {
        flask->transform()->SetPosition(
            {range.x - xStep * static_cast<float>(c), flaskYPos,
             range.y - zStep * static_cast<float>(r) + flaskOffsetZ.at(v)});
        flask->transform()->SetLocalScale(glm::vec3(scale));
        ++c;
        if (r < grid.rows && c > grid.perRow) {
            ++r;
            c = 1;
            if (r == grid.rows) {
                xStep = 2.0f * range.x / static_cast<float>(grid.lastRow + 1);
            }
        }
    }
}
