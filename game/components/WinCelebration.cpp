#include "game/components/WinCelebration.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

void WinCelebration::OnCloned(const engine::CloneMap& map) {
    leftCannon = map.Remap(leftCannon);
    rightCannon = map.Remap(rightCannon);
    shower = map.Remap(shower);
    rays = map.Remap(rays);
    light = map.Remap(light);
}

void WinCelebration::OnEnable() {
    age_ = 0.0f;
    engine::Transform* parent = transform()->parent();
    const engine::Camera* camera =
        parent ? parent->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (!camera) {
        return;
    }
    // The view at this object's distance in front of the camera, in the camera's own axes.
    const float distance = std::max(std::abs(transform()->localPosition().z), 0.5f);
    halfHeight_ = camera->orthographic
                      ? camera->orthographicSize
                      : distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float halfWidth = halfHeight_ * camera->aspect();
    const glm::vec3 up = camera->transform()->up();
    const glm::vec3 right = camera->transform()->right();
    const float lean = glm::radians(cannonLeanDegrees);
    // Flakes a fortieth to a sixtieth of the screen's width, whatever its size in the world.
    const glm::vec2 flake = glm::vec2(0.034f, 0.052f) * halfWidth;

    auto aim = [&](engine::ParticleSystem* system, glm::vec3 at, glm::vec3 axis, glm::vec2 speed) {
        if (!system) {
            return;
        }
        system->transform()->SetLocalPosition(at);
        system->axis = axis;
        system->speed = speed * halfHeight_;
        system->gravity = -up * (1.6f * halfHeight_);
        system->size = flake;
    };
    aim(leftCannon, {-halfWidth, -halfHeight_, 0.0f}, up * std::cos(lean) + right * std::sin(lean),
        {3.0f, 4.6f});
    aim(rightCannon, {halfWidth, -halfHeight_, 0.0f}, up * std::cos(lean) - right * std::sin(lean),
        {3.0f, 4.6f});
    aim(shower, {0.0f, halfHeight_ * 1.05f, 0.0f}, -up, {0.05f, 0.6f});
    if (shower) {
        shower->originSpread = {halfWidth, halfHeight_ * 0.1f, halfHeight_ * 0.1f};
    }
    Show(0.0f);
}

void WinCelebration::Update() {
    if (age_ > burstTime) {
        return;
    }
    age_ += engine::World::Current().time().deltaTime;
    Show(std::min(age_ / burstTime, 1.0f));
    engine::World::Current().MarkFrameChanged();
}

// The burst `t` of the way through: it opens fast and holds before it fades, the light in its
// first half.
void WinCelebration::Show(float t) {
    const float open = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    auto place = [this](engine::SpriteRenderer* sprite, float size, float alpha) {
        if (!sprite || !sprite->sprite) {
            return;
        }
        const float scale = size * 2.0f * halfHeight_ /
                            (sprite->sprite->size.y / engine::SpriteRenderer::kPixelsPerUnit);
        sprite->transform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
        sprite->color.a = alpha;
        // A faded sprite would still be blended over the whole screen every frame.
        sprite->gameObject()->SetActive(alpha > 0.0f);
    };
    place(rays, burstSize * (0.35f + 0.65f * open), burstAlpha * (1.0f - t * t));
    if (rays) {
        rays->transform()->SetLocalEulerAngles({0.0f, 0.0f, -raysTurn * age_});
    }
    const float lightT = std::min(t * 2.0f, 1.0f);
    place(light, burstSize * 0.6f * (0.3f + 0.7f * open), burstAlpha * (1.0f - lightT));
}
