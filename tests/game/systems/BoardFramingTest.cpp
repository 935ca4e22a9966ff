#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/CameraInstaller.hpp"
#include "game/systems/BoardFramingSystem.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

using Room = BoardFramingSystem::Room;
using Nearest = BoardFramingSystem::Nearest;

// A camera looking down at this pitch, in degrees, along -z.
glm::quat Pitched(float degrees) {
    return glm::angleAxis(glm::radians(-degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

// Where a point shows from a camera, in normalised device coordinates, and at what depth.
struct Seen {
    glm::vec2 at;
    float depth;
};
Seen Project(glm::vec3 point, glm::vec3 eye, glm::quat orientation, glm::vec2 tangents) {
    glm::vec3 local = glm::inverse(orientation) * (point - eye);
    float depth = -local.z;
    return {{local.x / (depth * tangents.x), local.y / (depth * tangents.y)}, depth};
}

// A board's outline: a box on the table, x across, z in depth, y up.
std::vector<glm::vec3> Box(glm::vec3 low, glm::vec3 high) {
    std::vector<glm::vec3> corners;
    for (int corner = 0; corner < 8; ++corner) {
        corners.push_back({(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                           (corner & 4) ? high.z : low.z});
    }
    return corners;
}

TEST(BoardFramingFit, TheBoardFillsTheRoomToOneOfItsEdgesAndRestsOnItsBottom) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        std::vector<Nearest> nearest;
        Room room;
        // Which of the room's sizes the board reaches: across (0) or up (1); -1 for neither,
        // when the nearest stance holds the camera back.
        int fills;
    };
    const glm::vec2 tangents(std::tan(glm::radians(11.0f)) * 0.5625f,
                             std::tan(glm::radians(11.0f)));
    const Room screen{{-1.0f, -1.0f}, {1.0f, 1.0f}};
    const Room lowerPart{{-0.9f, -0.7f}, {0.9f, 0.2f}};
    const std::vector<glm::vec3> wide = Box({-5.0f, 0.0f, -1.0f}, {5.0f, 4.0f, 1.0f});
    const std::vector<glm::vec3> deep = Box({-1.0f, 0.0f, -6.0f}, {1.0f, 4.0f, 6.0f});
    const Case cases[] = {
        {"a wide board on the whole screen", wide, {}, screen, 0},
        {"a deep board on the whole screen", deep, {}, screen, 1},
        {"a wide board in a room low on the screen", wide, {}, lowerPart, 0},
        {"a deep board in a room low on the screen", deep, {}, lowerPart, 1},
        {"a board held back by its nearest stance",
         wide,
         {{{0.0f, 0.0f, 0.0f}, 200.0f}},
         screen,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::quat orientation = Pitched(55.0f);
        const glm::vec3 eye =
            BoardFramingSystem::Fit(c.points, c.nearest, orientation, tangents, c.room);
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        for (glm::vec3 point : c.points) {
            Seen seen = Project(point, eye, orientation, tangents);
            ASSERT_GT(seen.depth, 0.0f);
            low = glm::min(low, seen.at);
            high = glm::max(high, seen.at);
        }
        constexpr float kTolerance = 1e-3f;
        EXPECT_GE(low.x, c.room.low.x - kTolerance);
        EXPECT_LE(high.x, c.room.high.x + kTolerance);
        EXPECT_LE(high.y, c.room.high.y + kTolerance);
        EXPECT_NEAR(low.y, c.room.low.y, kTolerance) << "resting on the room's bottom";
        EXPECT_NEAR(low.x + high.x, c.room.low.x + c.room.high.x, kTolerance) << "centred";
        if (c.fills == 0) {
            EXPECT_NEAR(high.x - low.x, c.room.high.x - c.room.low.x, kTolerance);
        } else if (c.fills == 1) {
            EXPECT_NEAR(high.y - low.y, c.room.high.y - c.room.low.y, kTolerance);
        }
        for (const Nearest& limit : c.nearest) {
            EXPECT_NEAR(Project(limit.point, eye, orientation, tangents).depth, limit.distance,
                        1e-2f);
        }
    }
}

// The board in the real scene: seen from the camera's authored pitch on every screen shape, and
// framed as a fresh start would frame it when the screen changes shape during a level.
class BoardFramingTest : public gametest::LevelSceneFixture {
protected:
    // The pitch, in degrees below the horizon, the middle of the flasks' tap areas is seen at.
    float PitchOfTheBoard() {
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (FlaskComponent* flask : game().flasks) {
            auto* box = flask->gameObject()->GetComponent<engine::BoxCollider>();
            for (float end : {-0.5f, 0.5f}) {
                glm::vec3 at = flask->transform()->TransformPoint(box->center + end * box->size);
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
        }
        glm::vec3 toMiddle = glm::normalize((low + high) * 0.5f - Camera()->position());
        return glm::degrees(std::asin(-toMiddle.y));
    }
    engine::Transform* Camera() { return game().camera->transform(); }

    void StartOn(glm::ivec2 shape, int flasks) {
        world.screen() = {shape.x, shape.y};
        std::vector<std::string> puzzles(static_cast<size_t>(flasks));
        puzzles[0] = "ab";
        StartLevel(5, puzzles);
    }
};

TEST_F(BoardFramingTest, TheBoardIsSeenFromTheAuthoredPitchOnEveryShape) {
    const glm::ivec2 shapes[] = {{1080, 2520}, {1080, 1920}, {1080, 1440}};
    for (int flasks : {3, 16}) {
        std::vector<float> pitches;
        for (glm::ivec2 shape : shapes) {
            StartOn(shape, flasks);
            pitches.push_back(PitchOfTheBoard());
        }
        auto [least, most] = std::minmax_element(pitches.begin(), pitches.end());
        EXPECT_LT(*most - *least, 0.5f) << flasks << " flasks";
    }
}

TEST_F(BoardFramingTest, AScreenThatChangesShapeFramesTheBoardAsAFreshStartWould) {
    const glm::ivec2 tall{1080, 2520};
    StartOn(tall, 16);
    const glm::vec3 fresh = Camera()->position();
    const glm::quat freshTurn = Camera()->rotation();
    StartOn({1080, 1440}, 16);
    // Framed elsewhere (and laid out in other rows, which keeps the camera nearer).
    ASSERT_GT(glm::distance(Camera()->position(), fresh), 0.5f);
    world.screen() = {tall.x, tall.y};
    for (auto* installer : world.FindObjectsOfType<Zolvan::CameraInstaller>(true)) {
        installer->Process();
    }
    Frames(1);
    EXPECT_LT(glm::distance(Camera()->position(), fresh), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(Camera()->rotation(), freshTurn)), 1.0f - 1e-6f);
}

}  // namespace
