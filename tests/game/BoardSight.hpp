#pragma once
// What a player sees of the balls on a board: every place a ball can rest (every slot of every
// flask, as if all were full, the most a ball can ever be hidden) is traced through the game
// camera pixel by pixel. A pixel of a ball's disc is lost when the ray through it meets a ball of
// another flask first, or when the HUD is drawn over it. Glass is see-through, and the balls of
// one flask stacked in its tube are left out: they are one column the eye reads together.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/components/FlaskComponent.hpp"

namespace gametest {

class BoardSight {
public:
    struct Seat {
        size_t flask = 0;
        int slot = 0;
        // The share of its disc the player sees.
        float seen = 0.0f;
        // The share left by the balls stacked on it in its own tube alone.
        float seenInTube = 0.0f;
        // Pixels across its disc on screen (of a disc of the same area).
        float across = 0.0f;
        // Whether the HUD is drawn over any of it.
        bool underHud = false;
    };

    // `ballRadius` is a ball's radius in its flask's own space; `hud` the rectangles the HUD
    // draws over the board.
    BoardSight(const engine::Camera& camera, std::vector<engine::Canvas::Rect> hud)
        : eye_(camera.transform()->position()),
          right_(camera.transform()->right()),
          toWorld_(glm::inverse(camera.projectionMatrix() * camera.viewMatrix())),
          toScreen_(camera.projectionMatrix() * camera.viewMatrix()),
          hud_(std::move(hud)) {
        const engine::Screen& screen = engine::World::Current().screen();
        size_ = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
    }

    std::vector<Seat> Measure(const std::vector<FlaskComponent*>& flasks, float ballRadius) const {
        std::vector<Ball> balls;
        for (size_t f = 0; f < flasks.size(); ++f) {
            const engine::Transform* at = flasks[f]->transform();
            float radius = ballRadius * at->lossyScale().x;
            for (int slot = 0; slot < flasks[f]->Max(); ++slot) {
                glm::vec3 centre = at->TransformPoint({0.0f, 0.0f, flasks[f]->SlotHeight(slot)});
                glm::vec2 point = Project(centre);
                float onScreen = glm::distance(Project(centre + right_ * radius), point);
                balls.push_back({f, slot, centre, radius, point, onScreen});
            }
        }
        std::vector<Seat> seats;
        for (const Ball& ball : balls) {
            seats.push_back(Trace(ball, balls));
        }
        return seats;
    }

private:
    struct Ball {
        size_t flask;
        int slot;
        glm::vec3 centre;
        float radius;
        glm::vec2 point;  // its centre on screen
        float onScreen;   // about its radius on screen, for the search box
    };

    // Samples across a ball's box on screen, some 300 on its disc: enough to judge a share to
    // within a per cent.
    static constexpr int kSamples = 20;

    glm::vec2 Project(glm::vec3 world) const {
        glm::vec4 clip = toScreen_ * glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {(ndc.x + 1.0f) * 0.5f * size_.x, (1.0f - ndc.y) * 0.5f * size_.y};
    }

    glm::vec3 RayThrough(glm::vec2 pixel) const {
        glm::vec4 far = toWorld_ * glm::vec4(2.0f * pixel.x / size_.x - 1.0f,
                                             1.0f - 2.0f * pixel.y / size_.y, 1.0f, 1.0f);
        return glm::normalize(glm::vec3(far) / far.w - eye_);
    }

    // How far along the ray its front surface is met, if at all.
    std::optional<float> Hit(glm::vec3 direction, const Ball& ball) const {
        glm::vec3 to = eye_ - ball.centre;
        float b = glm::dot(to, direction);
        float c = glm::dot(to, to) - ball.radius * ball.radius;
        float d = b * b - c;
        if (d < 0.0f) {
            return std::nullopt;
        }
        return -b - std::sqrt(d);
    }

    Seat Trace(const Ball& ball, const std::vector<Ball>& balls) const {
        const float half = ball.onScreen * 1.3f;
        std::vector<const Ball*> near;
        std::vector<const Ball*> tube;
        for (const Ball& other : balls) {
            if (&other != &ball &&
                glm::distance(other.point, ball.point) < half + other.onScreen * 1.3f) {
                (other.flask == ball.flask ? tube : near).push_back(&other);
            }
        }
        std::vector<engine::Canvas::Rect> over;
        for (const engine::Canvas::Rect& rect : hud_) {
            if (rect.position.x < ball.point.x + half &&
                ball.point.x - half < rect.position.x + rect.size.x &&
                rect.position.y < ball.point.y + half &&
                ball.point.y - half < rect.position.y + rect.size.y) {
                over.push_back(rect);
            }
        }
        const float cell = 2.0f * half / static_cast<float>(kSamples);
        int disc = 0;
        int lost = 0;
        int lostInTube = 0;
        bool underHud = false;
        for (int i = 0; i < kSamples; ++i) {
            for (int j = 0; j < kSamples; ++j) {
                glm::vec2 pixel =
                    ball.point - glm::vec2(half) +
                    cell * glm::vec2(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
                glm::vec3 direction = RayThrough(pixel);
                std::optional<float> own = Hit(direction, ball);
                if (!own) {
                    continue;
                }
                ++disc;
                bool covered = std::any_of(over.begin(), over.end(),
                                           [&](const auto& rect) { return rect.Contains(pixel); });
                underHud = underHud || covered;
                bool hidden = covered || std::any_of(near.begin(), near.end(), [&](auto* other) {
                                  std::optional<float> first = Hit(direction, *other);
                                  return first && *first < *own;
                              });
                lost += hidden ? 1 : 0;
                lostInTube += std::any_of(tube.begin(), tube.end(),
                                          [&](auto* other) {
                                              std::optional<float> first = Hit(direction, *other);
                                              return first && *first < *own;
                                          })
                                  ? 1
                                  : 0;
            }
        }
        Seat seat{ball.flask, ball.slot};
        seat.seen = disc > 0 ? 1.0f - static_cast<float>(lost) / static_cast<float>(disc) : 0.0f;
        seat.seenInTube =
            disc > 0 ? 1.0f - static_cast<float>(lostInTube) / static_cast<float>(disc) : 0.0f;
        seat.across = 2.0f * std::sqrt(static_cast<float>(disc) / 3.14159265f) * cell;
        seat.underHud = underHud;
        return seat;
    }

    glm::vec3 eye_;
    glm::vec3 right_;
    glm::mat4 toWorld_;
    glm::mat4 toScreen_;
    glm::vec2 size_{0.0f};
    std::vector<engine::Canvas::Rect> hud_;
};

}  // namespace gametest
