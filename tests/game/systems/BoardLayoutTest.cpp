#include <algorithm>
#include <cmath>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "game/systems/FlaskPlacingSystem.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

class BoardLayoutTest : public ::testing::Test {
protected:
    // Lays out n flasks in view 0 and returns their positions in list order.
    std::vector<glm::vec3> Place(int n, glm::vec2 range = {3, 2}, int maxRows = 4,
                                 float tapWidth = 0.0f, float rowLength = 3.0f) {
        auto* placing = engine::GameObject::Create("placing")->AddComponent<FlaskPlacingSystem>();
        placing->placeRanges = {range};
        placing->flaskOffsetZ = {0.0f};
        placing->maxRows = {maxRows};
        placing->rowLengths = {rowLength};
        gametest::Inject(placing, {&game});
        game.flasks.clear();
        for (int i = 0; i < n; ++i) {
            game.flasks.push_back(gametest::MakeFlask());
            if (tapWidth > 0.0f) {
                auto* box = game.flasks.back()->gameObject()->AddComponent<engine::BoxCollider>();
                box->size = {tapWidth, tapWidth, 4.0f};
            }
        }
        placing->Place();
        std::vector<glm::vec3> positions;
        for (FlaskComponent* flask : game.flasks) {
            positions.push_back(flask->transform()->position());
        }
        return positions;
    }

    // Flasks per row, front (largest z) first.
    static std::vector<int> Rows(const std::vector<glm::vec3>& positions) {
        std::map<float, int, std::greater<>> rows;
        for (glm::vec3 p : positions) {
            ++rows[p.z];
        }
        std::vector<int> counts;
        for (const auto& [z, count] : rows) {
            counts.push_back(count);
        }
        return counts;
    }

    engine::World world;
    Zolvan::GameData game;
};

TEST_F(BoardLayoutTest, FiveFlasksSpreadOverTwoRowsWithEqualMargins) {
    // One spacing for both rows, so the two behind stand in the gaps of the three in front.
    std::vector<glm::vec3> p = Place(5);
    std::vector<glm::vec3> expected{{1.5f, 0, 2 / 3.f},
                                    {0, 0, 2 / 3.f},
                                    {-1.5f, 0, 2 / 3.f},
                                    {0.75f, 0, -2 / 3.f},
                                    {-0.75f, 0, -2 / 3.f}};
    ASSERT_EQ(p.size(), expected.size());
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(p[i].z, expected[i].z, 1e-5f) << i;
    }
}

// Whatever the rows hold, each row stands half a spacing across from the rows beside it (no
// flask right behind another of the next row), rows two apart are in step, and the board is
// centred with a spacing's margin at its widest.
TEST_F(BoardLayoutTest, EveryRowStandsHalfASpacingAcrossFromTheRowsBesideIt) {
    for (int n : {5, 6, 8, 9, 10, 12, 14, 16, 19}) {
        SCOPED_TRACE(std::to_string(n) + " flasks");
        std::vector<glm::vec3> p = Place(n, {4, 5}, 6);
        std::map<float, std::vector<float>, std::greater<>> rows;
        for (glm::vec3 at : p) {
            rows[at.z].push_back(at.x);
        }
        ASSERT_GE(rows.size(), 2u);
        std::vector<std::vector<float>> across;
        for (const auto& [z, xs] : rows) {
            across.push_back(xs);
        }
        const float step = std::abs(across[0][0] - across[0][1]);
        auto nearest = [](const std::vector<float>& a, const std::vector<float>& b) {
            float least = 1e9f;
            for (float x : a) {
                for (float y : b) {
                    least = std::min(least, std::abs(x - y));
                }
            }
            return least;
        };
        for (size_t r = 0; r + 1 < across.size(); ++r) {
            EXPECT_NEAR(nearest(across[r], across[r + 1]), step * 0.5f, 1e-4f) << "row " << r;
            if (r + 2 < across.size()) {
                EXPECT_NEAR(nearest(across[r], across[r + 2]), 0.0f, 1e-4f) << "row " << r;
            }
        }
        auto [low, high] = std::minmax_element(p.begin(), p.end(),
                                               [](glm::vec3 a, glm::vec3 b) { return a.x < b.x; });
        EXPECT_NEAR(low->x, -high->x, 1e-4f);
        EXPECT_NEAR(high->x + step, 4.0f, 1e-4f);
    }
}

TEST_F(BoardLayoutTest, RowsFollowTheFlaskCountAndTheLastRowTakesTheRest) {
    const std::map<int, std::vector<int>> table{{3, {3}},        {4, {4}},          {5, {3, 2}},
                                                {6, {3, 3}},     {7, {4, 3}},       {8, {3, 3, 2}},
                                                {10, {3, 3, 4}}, {11, {3, 3, 3, 2}}};
    for (const auto& [n, rows] : table) {
        EXPECT_THAT(Rows(Place(n)), ::testing::ElementsAreArray(rows)) << n << " flasks";
    }
    EXPECT_THAT(Rows(Place(10, {3, 2}, 2)), ::testing::ElementsAre(5, 5));
    // Longer rows: fewer of them. Rows of rounded length that would leave the last one empty, or
    // less: one row fewer.
    EXPECT_THAT(Rows(Place(8, {3, 2}, 4, 0.0f, 4.0f)), ::testing::ElementsAre(4, 4));
    std::vector<glm::vec3> uneven = Place(9, {3, 2}, 6, 0.0f, 1.5f);
    EXPECT_THAT(Rows(uneven), ::testing::ElementsAre(2, 2, 2, 2, 1));
    EXPECT_NEAR(uneven.front().z, -uneven.back().z, 1e-5f) << "no empty row at the back";
    EXPECT_TRUE(Place(0).empty());
}

TEST_F(BoardLayoutTest, ACrowdedBoardTakesMoreRowsThenSmallerFlasks) {
    struct Case {
        const char* what;
        int flasks;
        glm::vec2 range;
        int maxRows;
        std::vector<int> rows;
        float scale;
    };
    // Tap areas 1.2 wide, with the layout's 0.05 between them. However roomy for the tap areas,
    // the flasks of a board of rows stand 2.2 widths from each other across (so that the row
    // behind shows whole between them), and every other row 3.9 widths deeper; in these cases
    // the spacing across always decides.
    constexpr float kAcross = 2.2f * 1.2f;
    const Case cases[] = {
        {"room enough", 5, {3, 2}, 3, {3, 2}, 1.5f / kAcross},
        {"a third row makes room", 5, {2.2f, 3}, 3, {2, 2, 1}, 4.4f / 3.5f / kAcross},
        {"no more rows allowed", 5, {2, 3}, 2, {3, 2}, 1.0f / kAcross},
        {"more rows would be tighter", 5, {2, 1.5f}, 3, {3, 2}, 1.0f / kAcross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<glm::vec3> p = Place(c.flasks, c.range, c.maxRows, 1.2f);
        EXPECT_THAT(Rows(p), ::testing::ElementsAreArray(c.rows));
        for (FlaskComponent* flask : game.flasks) {
            EXPECT_NEAR(flask->transform()->localScale().x, c.scale, 1e-5f);
        }
    }
}

}  // namespace
