/*
 * Adjusts camera views to the screen's shape so the authored horizontal view is kept. Process
 * picks the reference shape and the cameras, and FitAngle computes each new value from the
 * authored one held in authored_.
 */
#include "framework/CameraInstaller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace Zolvan {

namespace {
constexpr float kDegToRad = static_cast<float>(3.14159265358979323846 / 180.0);
constexpr float kRadToDeg = static_cast<float>(180.0 / 3.14159265358979323846);
}  // namespace

float CameraInstaller::FitAngle(float authored, float referenceAspect, float aspect) {
    // The vertical angle becomes a horizontal one at the reference aspect and is turned back at
    // the real one. For 60 degrees, 0.5625 and a narrower 0.5: tan 30 x 0.5625 = 0.325, divided by
    // 0.5 = 0.65, about 33 degrees, so 66 in all.
    float halfHorizontal = std::atan(referenceAspect * std::tan(authored * 0.5f * kDegToRad));
    return 2.0f * std::atan(std::tan(halfHorizontal) / aspect) * kRadToDeg;
}

void CameraInstaller::Process() {
    if (!scaleFOV) {
        return;
    }
    float referenceWidth = portrait ? 1080.0f : 1920.0f;
    float referenceHeight = portrait ? 1920.0f : 1080.0f;
    const engine::Screen& screen = engine::World::Current().screen();
    float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    engine::Log::Info("Current screen size is " + std::to_string(screen.width) + "x" +
                      std::to_string(screen.height) + ". Aspect ratio is " +
                      engine::FormatFloat(aspect));
    // Cameras of both views are fitted, also the one that waits inactive for large levels.
    std::vector<engine::Camera*> targets =
        allCameras ? engine::World::Current().FindObjectsOfType<engine::Camera>(true) : cameras;
    for (engine::Camera* camera : targets) {
        if (!camera) {
            continue;
        }
        // A reference, so the assignment below writes straight into the camera's field.
        float& value = camera->orthographic ? camera->orthographicSize : camera->fieldOfView;
        auto known = std::find_if(authored_.begin(), authored_.end(), [&](const auto& entry) {
            return entry.first == camera->handle();
        });
        // The authored value must be stored before the field is overwritten.
        if (known == authored_.end()) {
            known = authored_.insert(authored_.end(), {camera->handle(), value});
        }
        value = FitAngle(known->second, referenceWidth / referenceHeight, aspect);
    }
}

}  // namespace Zolvan
