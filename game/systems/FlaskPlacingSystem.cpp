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
// So that no ball of a row behind is hidden by the glass of a flask in front, in flask widths:
// a flask of the next row behind shows between two of the row in front, clear of both, when
// the flasks of a row stand this far apart; the row behind that one, in step with the front
// row, shows above its flasks' rims (from the game camera's pitch) when it stands this far back.
constexpr float kClearAcross = 2.2f;
constexpr float kClearBehind = 3.9f;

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
    // Each row is centred, and each stands half a spacing across from the row in front of it:
    // a row whose centring puts it in step with that row moves half a spacing over.
    float inStep = 0.0f;
    for (int r = 0; r < rows; ++r) {
        int count = r == rows - 1 ? grid.lastRow : grid.perRow;
        float first = -0.5f * static_cast<float>(count - 1);
        float step = first - std::floor(first);
        float shift = r == 0 || step != inStep ? 0.0f : 0.5f;
        inStep = r == 0 ? step : std::fmod(inStep + 0.5f, 1.0f);
        for (int c = 0; c < count; ++c) {
            grid.across.push_back(first + static_cast<float>(c) + shift);
        }
    }
    auto [low, high] = std::minmax_element(grid.across.begin(), grid.across.end());
    float middle = (*low + *high) * 0.5f;
    float span = *high - *low;
    for (float& at : grid.across) {
        at -= middle;
    }
    // A spacing's margin on every side, as many spacings across as the widest reach.
    grid.xStep = 2.0f * range.x / (span + 2.0f);
    grid.zStep = 2.0f * range.y / static_cast<float>(rows + 1);
    grid.pitch = rows > 1 ? std::min(grid.xStep, grid.zStep) : grid.xStep;
    return grid;
}

int FlaskPlacingSystem::MostRows() const {
    const int n = static_cast<int>(game->flasks.size());
    return std::max(1, std::min(maxRows.at(static_cast<size_t>(game->viewVariant)), n));
}

void FlaskPlacingSystem::Place() {
    const int n = static_cast<int>(game->flasks.size());
    if (n == 0) {
        return;
    }
    // The framing's choice for this board and screen while it holds; it chooses again once the
    // board has grown.
    if (chosenRows_ > 0 && chosenFor_ == n) {
        PlaceInRows(chosenRows_, widening_, depth_);
        return;
    }
    const auto v = static_cast<size_t>(game->viewVariant);
    const glm::vec2 range = placeRanges.at(v);
    const int most = MostRows();
    float rowCount =
        std::clamp(static_cast<float>(n) / rowLengths.at(v), 1.0f, static_cast<float>(most));
    Grid grid = MakeGrid(n, static_cast<int>(std::lround(rowCount)), range);
    // Rows of rounded length can leave the last one nothing (9 flasks in 6 rows of 2): fewer
    // rows then.
    while (grid.lastRow < 1 && grid.rows > 1) {
        grid = MakeGrid(n, grid.rows - 1, range);
    }
    // A board too crowded for its flasks takes more rows, up to the most allowed, and if that is
    // not enough, the flasks shrink until no two tap areas meet.
    const float needed = Needed();
    for (int rows = grid.rows + 1; grid.pitch < needed && rows <= most; ++rows) {
        Grid more = MakeGrid(n, rows, range);
        if (more.lastRow >= 1 && more.pitch > grid.pitch) {
            grid = std::move(more);
        }
    }
    Lay(grid);
}

void FlaskPlacingSystem::PlaceInRows(int rows, float widening, float depth) {
    const int n = static_cast<int>(game->flasks.size());
    if (n == 0) {
        return;
    }
    const glm::vec2 range = placeRanges.at(static_cast<size_t>(game->viewVariant));
    Grid grid = MakeGrid(n, std::clamp(rows, 1, MostRows()), range);
    while (grid.lastRow < 1 && grid.rows > 1) {
        grid = MakeGrid(n, grid.rows - 1, range);
    }
    chosenRows_ = grid.rows;
    chosenFor_ = n;
    widening_ = widening;
    depth_ = std::clamp(depth, 0.0f, 1.0f);
    Lay(grid);
}

float FlaskPlacingSystem::Needed() const {
    float needed = 0.0f;
    for (FlaskComponent* flask : game->flasks) {
        needed = std::max(needed, Footprint(flask));
    }
    return needed + (needed > 0.0f ? kGap : 0.0f);
}

void FlaskPlacingSystem::Lay(const Grid& grid) {
    const auto& flasks = game->flasks;
    const auto v = static_cast<size_t>(game->viewVariant);
    const glm::vec2 range = placeRanges.at(v);
    const float needed = Needed();
    float scale = grid.pitch < needed ? grid.pitch / needed : 1.0f;
    // Smaller flasks where rows stand too close for the rows behind to show whole.
    const float width = needed - kGap;
    if (width > 0.0f && grid.rows > 1) {
        scale = std::min(scale, grid.xStep / (kClearAcross * width));
    }
    if (width > 0.0f && grid.rows > 2) {
        scale = std::min(scale, 2.0f * grid.zStep / (kClearBehind * width));
    }
    // Rows as deep apart as that clearance asks, around the same middle, and deeper by `depth_`
    // of what the board's range leaves: the framing stands them deeper while the screen has
    // height to spare, which the board would otherwise leave empty above it.
    const float least =
        width > 0.0f ? std::clamp(0.5f * kClearBehind * width * scale, needed * scale, grid.zStep)
                     : grid.zStep;
    // At the deepest, the front and back rows stand at the range's ends (a board of smaller
    // flasks only: the spacing of full-size ones is the range's own).
    const float deepest = grid.rows > 1 && scale < 1.0f
                              ? 2.0f * range.y / static_cast<float>(grid.rows - 1)
                              : grid.zStep;
    const float zStep = least + depth_ * (std::max(deepest, grid.zStep) - least);
    const float middle = range.y - grid.zStep * 0.5f * static_cast<float>(grid.rows + 1);

    int r = 1;
    int c = 1;
    for (size_t i = 0; i < flasks.size(); ++i) {
        const float ahead = 0.5f * static_cast<float>(grid.rows + 1) - static_cast<float>(r);
        // A row farther back spreads as much wider as it is seen smaller, so that on screen it
        // stands in the gaps of the row in front as well at the board's sides as in its middle.
        const float spread = std::max(0.1f, 1.0f - widening_ * zStep * ahead);
        flasks[i]->transform()->SetPosition({-grid.across[i] * grid.xStep * spread, flaskYPos,
                                             middle + zStep * ahead + flaskOffsetZ.at(v)});
        flasks[i]->transform()->SetLocalScale(glm::vec3(scale));
        ++c;
        if (r < grid.rows && c > grid.perRow) {
            ++r;
            c = 1;
        }
    }
}
