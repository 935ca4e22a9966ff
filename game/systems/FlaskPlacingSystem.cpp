#include "game/systems/FlaskPlacingSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/signals/BonusFlaskSignal.hpp"

void FlaskPlacingSystem::OnInit() {
    Zolvan::Signals::Get<BonusFlaskSignal>().AddListener([this] { Place(); }, 1);
    auto v = static_cast<size_t>(game->viewVariant);
    game->plane = engine::Instantiate(planeTemplates.at(v), planeParents.at(v));
    planeParents.at(v)->gameObject()->SetActive(true);
    Place();
}

void FlaskPlacingSystem::Place() {
    const auto& flasks = game->flasks;
    int n = static_cast<int>(flasks.size());
    if (n == 0) {
        return;
    }
    auto v = static_cast<size_t>(game->viewVariant);
    float rangeX = placeRanges.at(v).x;
    float rangeZ = placeRanges.at(v).y;
    float rowCount =
        std::clamp(static_cast<float>(n) / 3.0f, 1.0f, static_cast<float>(maxRows.at(v)));
    int rows = static_cast<int>(std::lround(rowCount));
    // Halves away from zero: 2.5 flasks per row become 3.
    int perRow = static_cast<int>(std::lround(static_cast<float>(n) / static_cast<float>(rows)));
    float xStep = 2.0f * rangeX / static_cast<float>(perRow + 1);
    float zStep = 2.0f * rangeZ / static_cast<float>(rows + 1);
    int r = 1;
    int c = 1;
    for (FlaskComponent* flask : flasks) {
        flask->transform()->SetPosition(
            {rangeX - xStep * static_cast<float>(c), flaskYPos,
             rangeZ - zStep * static_cast<float>(r) + flaskOffsetZ.at(v)});
        ++c;
        if (r < rows && c > perRow) {
            ++r;
            c = 1;
            if (r == rows) {
                xStep = 2.0f * rangeX / static_cast<float>(n - perRow * (rows - 1) + 1);
            }
        }
    }
}
