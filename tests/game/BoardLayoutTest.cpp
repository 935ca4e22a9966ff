/*
 * Lays out flasks with FlaskPlacingSystem and checks their positions, their rows and their scale.
 * Place fills the shared game record with new flasks and runs the system on it, and Rows turns the
 * returned positions into counts per row. The flasks of the latest Place call stay in game.flasks,
 * where a test can still look at them.
 */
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
                                 float tapWidth = 0.0f) {
        auto* placing = engine::GameObject::Create("placing")->AddComponent<FlaskPlacingSystem>();
        placing->placeRanges = {range};
        placing->flaskOffsetZ = {0.0f};
        placing->maxRows = {maxRows};
        gametest::Inject(placing, {&game});
        // Drops the pointers of an earlier call only, so a test may call Place repeatedly and get
        // just the new flasks back.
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
        // Keyed by the exact float, so flasks count as one row only when their z is identical.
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
    std::vector<glm::vec3> p = Place(5);
    // The range reaches to both sides of zero and is cut into one more gap than there are flasks:
    // 6 / 4 = 1.5 for the row of three, 6 / 3 = 2 for the row of two, and 4 / 3 in depth, which
    // puts the rows at 2/3 and -2/3.
    std::vector<glm::vec3> expected{{1.5f, 0, 2 / 3.f},
                                    {0, 0, 2 / 3.f},
                                    {-1.5f, 0, 2 / 3.f},
                                    {1, 0, -2 / 3.f},
                                    {-1, 0, -2 / 3.f}};
    ASSERT_EQ(p.size(), expected.size());
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(p[i].z, expected[i].z, 1e-5f) << i;
    }
}

TEST_F(BoardLayoutTest, RowsFollowTheFlaskCountAndTheLastRowTakesTheRest) {
    const std::map<int, std::vector<int>> table{{3, {3}},        {4, {4}},          {5, {3, 2}},
                                                {6, {3, 3}},     {7, {4, 3}},       {8, {3, 3, 2}},
                                                {10, {3, 3, 4}}, {11, {3, 3, 3, 2}}};
    for (const auto& [n, rows] : table) {
        EXPECT_THAT(Rows(Place(n)), ::testing::ElementsAreArray(rows)) << n << " flasks";
    }
    // With four rows allowed ten flasks stand 3, 3, 4; a limit of two gives 5, 5.
    EXPECT_THAT(Rows(Place(10, {3, 2}, 2)), ::testing::ElementsAre(5, 5));
    EXPECT_TRUE(Place(0).empty());
}

TEST_F(BoardLayoutTest, ACrowdedBoardTakesMoreRowsThenSmallerFlasks) {
    struct Case {
        const char* what;
        int flasks;
        glm::vec2 range;
        int maxRows;
        std::vector<int> rows;
        // A flask needs 1.2 + 0.05 = 1.25. Three in a width of 4 stand 4 / 4 = 1 apart, hence 1 /
        // 1.25; two stand 4 / 3 apart and fit at full size. In the last case a third row would
        // leave only 3 / 4 in depth, so two rows stay.
        float scale;
    };
    // Tap areas 1.2 wide, with the layout's 0.05 between them.
    const Case cases[] = {
        {"room enough", 5, {3, 2}, 3, {3, 2}, 1.0f},
        {"a third row makes room", 5, {2, 3}, 3, {2, 2, 1}, 1.0f},
        {"no more rows allowed", 5, {2, 3}, 2, {3, 2}, 1.0f / 1.25f},
        {"more rows would be tighter", 5, {2, 1.5f}, 3, {3, 2}, 1.0f / 1.25f},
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
