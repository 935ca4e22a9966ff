#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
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

}  // namespace
