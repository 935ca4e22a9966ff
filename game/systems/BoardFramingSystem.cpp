#include "game/systems/BoardFramingSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/signals/Signals.hpp"
#include "game/commands/MoveCommand.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/signals/BonusFlaskSignal.hpp"
#include "game/systems/FlaskPlacingSystem.hpp"
#include "game/systems/MovingBallsSystem.hpp"

namespace {

// The nearest anything may come to the camera, well beyond its near clipping plane.
constexpr float kNearest = 1.0f;
// Enough halvings to find the camera's place to well within a hundredth of a world unit.
constexpr int kHalvings = 48;
// Turns of the camera towards its authored pitch; each takes the error to a small part of itself.
constexpr int kAims = 4;

struct Bounds {
    float low = std::numeric_limits<float>::lowest();
    float high = std::numeric_limits<float>::max();
    bool Empty() const { return low > high; }
};

}  // namespace

void BoardFramingSystem::OnInit() {
    Zolvan::Signals::Get<BonusFlaskSignal>().AddListener([this] { Frame(); }, 3);
    Frame();
}

void BoardFramingSystem::OnRun() {
    const engine::Screen& screen = engine::World::Current().screen();
    if (glm::ivec2(screen.width, screen.height) != framedFor_) {
        Frame();
    }
}

glm::vec3 BoardFramingSystem::Fit(const std::vector<glm::vec3>& points,
                                  const std::vector<Nearest>& nearest, glm::quat orientation,
                                  glm::vec2 tangents, const Room& room) {
    const glm::vec3 right = orientation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = orientation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 forward = orientation * glm::vec3(0.0f, 0.0f, -1.0f);
    // In the camera's axes a point at (a, b, e) is seen from a camera at (x, y, z) at depth
    // d = e - z, and on screen inside the room while a - x and b - y lie within the room's edges
    // times d times the tangents: bounds on x and y that widen as the camera steps back.
    auto across = [&](float z, Bounds& sideways, Bounds& upwards) {
        for (glm::vec3 point : points) {
            float depth = glm::dot(point, forward) - z;
            float a = glm::dot(point, right);
            float b = glm::dot(point, up);
            sideways.low = std::max(sideways.low, a - room.high.x * tangents.x * depth);
            sideways.high = std::min(sideways.high, a - room.low.x * tangents.x * depth);
            upwards.low = std::max(upwards.low, b - room.high.y * tangents.y * depth);
            upwards.high = std::min(upwards.high, b - room.low.y * tangents.y * depth);
        }
    };
    auto fits = [&](float z) {
        Bounds sideways;
        Bounds upwards;
        across(z, sideways, upwards);
        return !sideways.Empty() && !upwards.Empty();
    };
    float nearestZ = std::numeric_limits<float>::max();
    for (glm::vec3 point : points) {
        nearestZ = std::min(nearestZ, glm::dot(point, forward) - kNearest);
    }
    for (const Nearest& limit : nearest) {
        nearestZ = std::min(nearestZ, glm::dot(limit.point, forward) - limit.distance);
    }
    float z = nearestZ;
    if (!fits(z)) {
        // Step back, doubling the step, until the board fits; then halve the gap between the
        // nearest place that fits and the farthest that does not.
        float tooNear = z;
        float step = 1.0f;
        z = tooNear - step;
        while (!fits(z) && step < 1e6f) {
            tooNear = z;
            step *= 2.0f;
            z = tooNear - step;
        }
        for (int i = 0; i < kHalvings; ++i) {
            float middle = (tooNear + z) * 0.5f;
            (fits(middle) ? z : tooNear) = middle;
        }
    }
    Bounds sideways;
    Bounds upwards;
    across(z, sideways, upwards);
    // The highest the camera may stand puts the board's lowest point on the room's bottom.
    return right * ((sideways.low + sideways.high) * 0.5f) + up * upwards.high + forward * z;
}

void BoardFramingSystem::Frame() {
    const engine::Screen& screen = engine::World::Current().screen();
    framedFor_ = {screen.width, screen.height};
    engine::Camera* camera = game->camera;
    if (!camera || camera->orthographic || game->flasks.empty() || screen.width <= 0 ||
        screen.height <= 0) {
        return;
    }
    if (camera != framed_) {
        framed_ = camera;
        authored_ = camera->transform()->rotation();
    }
    const float lift = movingConfig ? movingConfig->MoveYPos() : 0.0f;
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const float scale = engine::Canvas::ScaleFactor();
    const engine::Canvas::Rect safe = engine::Canvas::SafeRect();
    glm::vec2 topLeft = safe.position + glm::vec2(sides, top) * scale;
    glm::vec2 bottomRight = safe.position + safe.size - glm::vec2(sides, bottom) * scale;
    if (topLeft.x >= bottomRight.x || topLeft.y >= bottomRight.y) {
        topLeft = glm::vec2(0.0f);
        bottomRight = size;
    }
    Room room;
    room.low = {2.0f * topLeft.x / size.x - 1.0f, 1.0f - 2.0f * bottomRight.y / size.y};
    room.high = {2.0f * bottomRight.x / size.x - 1.0f, 1.0f - 2.0f * topLeft.y / size.y};
    const float upTangent = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const glm::vec2 tangents(upTangent * camera->aspect(), upTangent);
    const float widest = size.x / (2.0f * tangents.x * widestFlask * scale);

    // The rows that show the balls largest: each way the board can be laid out is framed, and
    // the one whose farthest flask is seen widest wins (a tall screen stacks more rows into the
    // sky above the board, a wide one spreads them).
    if (auto* placing = Zolvan::Bootstrap::GetSystem<FlaskPlacingSystem>();
        placing && placing->MostRows() > 1) {
        // Each row as much wider as it is seen smaller farther back, found in a few steps.
        auto lay = [&](int rows, float depth, float& widening, bool nearest = false) {
            widening = 0.0f;
            Aim aim;
            for (int step = 0; step < 3; ++step) {
                placing->PlaceInRows(rows, widening, depth);
                aim = AimAtBoard(room, tangents, lift, widest);
                widening = Widening(aim);
            }
            return nearest ? LargestFlask(aim) : SmallestFlask(aim);
        };
        int best = 1;
        float widestSeen = 0.0f;
        float widening = 0.0f;
        for (int rows = 1; rows <= placing->MostRows(); ++rows) {
            const float seen = lay(rows, 0.0f, widening);
            if (seen > widestSeen * 1.0001f) {
                best = rows;
                widestSeen = seen;
            }
        }
        // Then the rows as far apart in depth as the screen's height allows without showing the
        // balls smaller: the sky above a board held by the screen's width fills.
        // (Judged by the nearest flask: the farthest is seen smaller the deeper it stands.)
        const float nearestSeen = lay(best, 0.0f, widening, true);
        auto asLarge = [&](float depth) {
            return lay(best, depth, widening, true) >= nearestSeen * 0.995f;
        };
        float depth = 0.0f;
        if (asLarge(1.0f)) {
            depth = 1.0f;
        } else {
            // The deepest that still shows them as large, found by halving.
            float tooDeep = 1.0f;
            for (int halving = 0; halving < 6; ++halving) {
                const float middle = (depth + tooDeep) * 0.5f;
                (asLarge(middle) ? depth : tooDeep) = middle;
            }
        }
        lay(best, depth, widening);
        placing->PlaceInRows(best, widening, depth);
        KeepLiftedBallUp(lift);
    }
    const Aim aim = AimAtBoard(room, tangents, lift, widest);
    camera->transform()->SetRotation(aim.orientation);
    camera->transform()->SetPosition(aim.position);
}

BoardFramingSystem::Aim BoardFramingSystem::AimAtBoard(const Room& room, glm::vec2 tangents,
                                                       float lift, float widest) const {
    std::vector<glm::vec3> points;
    std::vector<Nearest> nearest;
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (FlaskComponent* flask : game->flasks) {
        const engine::Transform* at = flask->transform();
        const auto* box = flask->gameObject()->GetComponent<engine::BoxCollider>();
        glm::vec3 centre = box ? box->center : glm::vec3(0.0f);
        glm::vec3 half = box ? box->size * 0.5f : glm::vec3(0.0f);
        float width = 2.0f * half.x * at->lossyScale().x;
        // The tap area's corners (its local third axis is the flask's height), and the same
        // outline as high as a lifted ball reaches.
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
            glm::vec3 point = at->TransformPoint(centre + sign * half);
            low = glm::min(low, point);
            high = glm::max(high, point);
            points.push_back(point);
            const float lifted = movingConfig ? LiftHeight(*movingConfig, *flask) : lift;
            points.push_back({point.x, std::max(point.y, lifted + width * 0.5f), point.z});
        }
        nearest.push_back({at->TransformPoint(centre), width * widest});
    }
    // The pitch the camera looks down at; turned by the difference between it and the pitch
    // the board's middle is seen at, the camera is framed again.
    auto pitch = [](glm::vec3 direction) { return std::asin(glm::normalize(direction).y); };
    const float wanted = pitch(authored_ * glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::vec3 middle = (low + high) * 0.5f;
    Aim aim{authored_, Fit(points, nearest, authored_, tangents, room)};
    for (int i = 0; i < kAims; ++i) {
        float error = wanted - pitch(middle - aim.position);
        aim.orientation =
            glm::angleAxis(error, aim.orientation * glm::vec3(1.0f, 0.0f, 0.0f)) * aim.orientation;
        aim.position = Fit(points, nearest, aim.orientation, tangents, room);
    }
    return aim;
}

float BoardFramingSystem::Widening(const Aim& aim) const {
    // How much deeper in the view a world unit farther back (towards -z) lies, over the depth of
    // the board's middle.
    const glm::vec3 forward = aim.orientation * glm::vec3(0.0f, 0.0f, -1.0f);
    glm::vec3 middle(0.0f);
    for (FlaskComponent* flask : game->flasks) {
        middle += flask->transform()->position();
    }
    middle /= static_cast<float>(game->flasks.size());
    const float depth = glm::dot(middle - aim.position, forward);
    return depth > 0.0f ? -forward.z / depth : 0.0f;
}

float BoardFramingSystem::LargestFlask(const Aim& aim) const {
    const glm::vec3 forward = aim.orientation * glm::vec3(0.0f, 0.0f, -1.0f);
    float largest = 0.0f;
    for (FlaskComponent* flask : game->flasks) {
        const float depth = glm::dot(flask->transform()->position() - aim.position, forward);
        largest = std::max(largest, flask->transform()->lossyScale().x / std::max(depth, 1e-3f));
    }
    return largest;
}

float BoardFramingSystem::SmallestFlask(const Aim& aim) const {
    const glm::vec3 forward = aim.orientation * glm::vec3(0.0f, 0.0f, -1.0f);
    float smallest = std::numeric_limits<float>::max();
    for (FlaskComponent* flask : game->flasks) {
        const float depth = glm::dot(flask->transform()->position() - aim.position, forward);
        smallest = std::min(smallest, flask->transform()->lossyScale().x / std::max(depth, 1e-3f));
    }
    return smallest;
}

void BoardFramingSystem::KeepLiftedBallUp(float lift) {
    // A new layout may have scaled the flask a lifted ball hangs over: it hangs as high again.
    auto* mover = Zolvan::Bootstrap::GetSystem<MovingBallsSystem>();
    FlaskComponent* lifted = mover ? mover->Selected() : nullptr;
    if (!lifted || lifted->isEmpty()) {
        return;
    }
    engine::Transform* ball = lifted->Peek()->transform();
    if (!engine::Tweens().IsTweening(ball)) {
        glm::vec3 at = ball->position();
        ball->SetPosition({at.x, movingConfig ? LiftHeight(*movingConfig, *lifted) : lift, at.z});
    }
}
