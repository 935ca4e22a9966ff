#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "tests/game/LevelSceneFixture.hpp"

// A lifted ball hangs clear of its flask's mouth, and a carried one passes above every rim.
namespace {

class BallLiftTest : public gametest::LevelSceneFixture {
protected:
    // The height of a flask's mouth in the world.
    static float Rim(FlaskComponent* flask) {
        auto* box = flask->gameObject()->GetComponent<engine::BoxCollider>();
        return flask->transform()
            ->TransformPoint({0.0f, 0.0f, box->center.z + box->size.z * 0.5f})
            .y;
    }
    static float GlassRadius(FlaskComponent* flask) {
        auto* box = flask->gameObject()->GetComponent<engine::BoxCollider>();
        return box->size.x * 0.5f * flask->transform()->lossyScale().x;
    }
    static float Radius(BallComponent* ball) {
        return ball->gameObject()->GetComponent<engine::MeshRenderer>()->mesh->radius *
               ball->transform()->lossyScale().x;
    }
    static float Across(glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

TEST_F(BallLiftTest, ALiftedBallHangsClearOfItsMouthAndIsCarriedAboveEveryRim) {
    // One row: flask 0's ball passes over flasks 1 and 2 on its way to flask 3.
    StartLevel(5, {"aab", "abb", "ba", ""});
    FlaskComponent* source = Flask(0);
    FlaskComponent* target = Flask(3);
    BallComponent* ball = source->Peek();
    TapFlask(0);
    Wait(0.3);
    float radius = Radius(ball);
    EXPECT_GT(ball->transform()->position().y - radius, Rim(source)) << "hangs in its tube";

    TapFlask(3);
    int frames = 0;
    int overRims = 0;
    for (; frames < 120 &&
           Across(ball->transform()->position(), target->transform()->position()) > 1e-3f;
         ++frames) {
        glm::vec3 at = ball->transform()->position();
        for (FlaskComponent* flask : game().flasks) {
            bool above = Across(at, flask->transform()->position()) < GlassRadius(flask) + radius;
            overRims += above ? 1 : 0;
            if (above) {
                EXPECT_GT(at.y - radius, Rim(flask)) << "cuts through a rim at frame " << frames;
            }
        }
        Frames(1);
    }
    EXPECT_LT(frames, 120) << "never arrived over its target";
    EXPECT_GE(overRims, 3) << "the way passes over no flask";
    Wait(0.5);
    EXPECT_EQ(target->Peek(), ball);
}

TEST_F(BallLiftTest, ALiftHeightInsideTheFlasksIsAContentError) {
    scene.reset();
    assets->moving()->moveYPos = 5.0f;
    std::string error;
    EXPECT_FALSE(GameScene::Register(world, *assets, error));
    EXPECT_NE(
        error.find("config/moving.json: \"moveYPos\" must lift a ball clear of the flasks' rims"),
        std::string::npos)
        << error;
}

// Where a lifted ball came from stays plain on the largest board, whose flasks the layout makes
// smaller: the source alone is lit, behind its balls, and the ball hangs just above its own rim,
// no higher over it than a ball and a half (at full size the lift leaves some two thirds of a
// ball, and room for a completed flask's hop, which a smaller flask keeps); the light goes out
// with the drop.
TEST_F(BallLiftTest, TheLiftedBallsFlaskIsLitAndTheBallHangsJustAboveIt) {
    const auto& levels = assets->gameConfig()->Levels();
    const auto largest = std::max_element(levels.begin(), levels.end(), [](auto* a, auto* b) {
        return a->Puzzles().size() < b->Puzzles().size();
    });
    world.screen() = {1170, 2532};
    StartAt(static_cast<int>(largest - levels.begin()));
    Wait(0.5);
    auto lit = [&] {
        std::vector<size_t> found;
        for (size_t i = 0; i < game().flasks.size(); ++i) {
            auto* coloring = Flask(i)->gameObject()->GetComponent<FlaskColoringComponent>();
            if (coloring->glass.front()->propertyBlock().HasColor(engine::kFarSideColorProperty)) {
                found.push_back(i);
            }
        }
        return found;
    };
    size_t from = 0;
    while (Flask(from)->isEmpty()) {
        ++from;
    }
    ASSERT_LT(Flask(from)->transform()->lossyScale().x, 1.0f) << "the largest board's flasks";
    BallComponent* ball = Flask(from)->Peek();
    TapFlask(from);
    Wait(0.5);
    EXPECT_EQ(lit(), std::vector<size_t>{from});
    const float bottom = ball->transform()->position().y - Radius(ball);
    EXPECT_GT(bottom, Rim(Flask(from)));
    EXPECT_LT(bottom, Rim(Flask(from)) + 3.0f * Radius(ball));
    EXPECT_LT(Across(ball->transform()->position(), Flask(from)->transform()->position()), 1e-3f);

    TapFlask(from);
    Wait(0.7);
    EXPECT_TRUE(lit().empty());
}

}  // namespace
