#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/GameSystem.hpp"
#include "game/configs/BallMovingConfig.hpp"

namespace engine {
class Camera;
}

// Frames the game camera on the board: the camera keeps its authored field of view and moves
// until the board (every flask's tap area, and a ball lifted above any of them) fills the room
// the HUD leaves on the screen as fully as its shape allows, resting on the room's bottom, in
// reach of a thumb, with whatever height is left over above it. No flask is drawn wider than
// `widestFlask`. The board's middle is seen from the camera's authored pitch on every screen
// shape: where the board rests low in a tall view the camera looks a little higher, so its rows
// and the balls in its tubes part as far on a slim phone as on any other. How many rows the board
// takes is chosen here, for the screen: the layout that shows its balls largest. Framed again
// when the board grows and whenever the screen changes shape.
class BoardFramingSystem : public Zolvan::GameSystem,
                           public Zolvan::IIniting,
                           public Zolvan::IRunning {
public:
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        GameSystem::RegisterInjections(table);
        table.Field(movingConfig);
    }

    void OnInit() override;
    void OnRun() override;
    void Frame();

    // A rectangle of the screen in normalised device coordinates (-1 to 1, y up).
    struct Room {
        glm::vec2 low{-1.0f};
        glm::vec2 high{1.0f};
    };
    // Where a camera of this orientation and view (its half-angles' tangents across and up)
    // stands nearest to the points with all of them inside the room, and no nearer to any of
    // `nearest`'s points than its distance: sideways, they sit in the middle of the room, upwards
    // on its bottom.
    struct Nearest {
        glm::vec3 point{0.0f};
        float distance = 0.0f;
    };
    static glm::vec3 Fit(const std::vector<glm::vec3>& points, const std::vector<Nearest>& nearest,
                         glm::quat orientation, glm::vec2 tangents, const Room& room);

    // Set with the scene; canvas units of the 1080 x 1920 reference. The HUD keeps the top and
    // the bottom of the screen; the board stays this far from the sides.
    float top = 0.0f;
    float bottom = 0.0f;
    float sides = 0.0f;
    float widestFlask = 1080.0f;

private:
    struct Aim {
        glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
    };
    // The camera framed on the board as it is laid out now; `widest` turns a flask's width into
    // the least distance the camera keeps from it.
    Aim AimAtBoard(const Room& room, glm::vec2 tangents, float lift, float widest) const;
    // How wide the farthest flask is seen from there (its scale over its depth).
    float SmallestFlask(const Aim& aim) const;
    // How wide the nearest flask is seen.
    float LargestFlask(const Aim& aim) const;
    // How much wider a row farther back must stand to be seen as wide (FlaskPlacingSystem).
    float Widening(const Aim& aim) const;
    void KeepLiftedBallUp(float lift);

    BallMovingConfig* movingConfig = nullptr;
    glm::ivec2 framedFor_{0, 0};
    // The camera as authored, before it was first framed.
    const engine::Camera* framed_ = nullptr;
    glm::quat authored_{1.0f, 0.0f, 0.0f, 0.0f};
};
