/*
 * Checks that a camera's view is enlarged on a screen taller than 1080x1920, so that its
 * horizontal extent stays the same, and is left alone when the shape matches or fitting is off.
 * The screen is set before Process, which fits to it.
 */
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "framework/CameraInstaller.hpp"

using engine::LogLevel;

namespace {

TEST(CameraInstallerTest, KeepsTheReferenceHorizontalViewOnTallerScreens) {
    engine::World world;
    engine::ScopedLogRecorder log;
    world.screen() = {1080, 2340};
    auto* object = engine::GameObject::Create("cams");
    auto* perspective = object->AddComponent<engine::Camera>();
    perspective->fieldOfView = 60.0f;
    auto* orthoObject = engine::GameObject::Create("ortho");
    orthoObject->SetActive(false);
    auto* ortho = orthoObject->AddComponent<engine::Camera>();
    ortho->orthographic = true;
    ortho->orthographicSize = 5.0f;
    auto* installer = object->AddComponent<Zolvan::CameraInstaller>();
    installer->Process();
    // The half-angle's tangent grows by 0.5625 / 0.4615 = 1.21875: tan 30° × 1.21875 = 0.7036, the
    // tangent of 35.13°, doubled to 70.26. The orthographic size scales directly, 5 × 1.21875 =
    // 6.09, even though that camera sits on an inactive object.
    EXPECT_NEAR(perspective->fieldOfView, 70.26f, 0.01f);
    EXPECT_NEAR(ortho->orthographicSize, 6.09f, 0.01f);
    EXPECT_TRUE(log.sink().Contains(
        LogLevel::Info, "Current screen size is 1080x2340. Aspect ratio is 0.46153846"));
}

TEST(CameraInstallerTest, LeavesReferenceShapesAndDisabledFittingAlone) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1440, 2560}}) {
        EXPECT_NEAR(Zolvan::CameraInstaller::FitAngle(
                        60.0f, 1080.0f / 1920.0f, static_cast<float>(w) / static_cast<float>(h)),
                    60.0f, 1e-4f);
    }
    engine::World world;
    world.screen() = {1080, 2340};
    auto* object = engine::GameObject::Create("cam");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* installer = object->AddComponent<Zolvan::CameraInstaller>();
    installer->scaleFOV = false;
    installer->Process();
    EXPECT_EQ(camera->fieldOfView, 60.0f);
}

}  // namespace
