#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "framework/CameraInstaller.hpp"

namespace {

// A window that changes shape fits the cameras again; each fit starts from the authored view,
// so shapes can come and go without the view drifting.
TEST(WindowReshapeTest, RefittingStartsFromTheAuthoredViewEveryTime) {
    engine::World world;
    auto* object = engine::GameObject::Create("cams");
    auto* perspective = object->AddComponent<engine::Camera>();
    perspective->fieldOfView = 60.0f;
    auto* ortho = engine::GameObject::Create("ortho")->AddComponent<engine::Camera>();
    ortho->orthographic = true;
    ortho->orthographicSize = 5.0f;
    auto* installer = object->AddComponent<Zolvan::CameraInstaller>();

    struct Shape {
        int width;
        int height;
        float fieldOfView;
        float orthographicSize;
    };
    for (const Shape& shape : {Shape{1080, 2340, 70.26f, 6.09f}, Shape{1080, 2340, 70.26f, 6.09f},
                               Shape{540, 960, 60.0f, 5.0f}, Shape{1080, 2340, 70.26f, 6.09f}}) {
        world.screen() = {shape.width, shape.height};
        installer->Process();
        EXPECT_NEAR(perspective->fieldOfView, shape.fieldOfView, 0.01f);
        EXPECT_NEAR(ortho->orthographicSize, shape.orthographicSize, 0.01f);
    }
}

}  // namespace
