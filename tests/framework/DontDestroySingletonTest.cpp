/*
 * Builds the same scene twice, creating a Service both times, and expects Instance() to keep the
 * first object while the second copy is gone after the Tick that follows the LoadScene request.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "framework/DontDestroySingleton.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Service : public Zolvan::DontDestroySingleton<Service> {};

TEST(SingletonTest, TheFirstInstanceSurvivesReloadsAndLaterCopiesVanish) {
    engine::World world;
    world.RegisterScene(0, [] { engine::GameObject::Create("Service")->AddComponent<Service>(); });
    world.LoadSceneNow(0);
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    world.LoadScene(0);
    world.Tick(kFrame);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);
}

}  // namespace
