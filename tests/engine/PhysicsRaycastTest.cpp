/*
 * Casts rays at boxes, capsules and a sphere and checks what is hit first and how far away. A test
 * places objects in a World, calls Physics::Raycast, and reads the RaycastHit only if the call
 * returned true. Neither GameObject::Create nor Raycast is handed a world, so the table tests
 * declare a new one for each case to keep the last case's object out of the way. Most rays start
 * near the origin and run along -z to an object centred at z = -5. The later tests change, destroy
 * or copy objects between casts, and the last takes its rays from a Camera.
 */
#include <functional>

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;

class PhysicsRaycast : public ::testing::Test {
protected:
    // The default box is a unit cube, so its faces lie 0.5 from `position`: one at z = -5 is met
    // at z = -4.5.
    BoxCollider* Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        auto* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    // The name of what a ray from `origin` along `direction` hits first, or "" for nothing.
    static std::string HitName(glm::vec3 origin, glm::vec3 direction) {
        RaycastHit hit;
        return Physics::Raycast({origin, direction}, hit) ? hit.transform->gameObject()->name()
                                                          : "";
    }

    engine::World world;
};

TEST_F(PhysicsRaycast, HitsTheNearestOfTwoBoxes) {
    // The far box is made first, so taking the first collider found would give the wrong answer.
    Box("far", {0, 0, -10});
    BoxCollider* near = Box("near", {0, 0, -5});

    RaycastHit hit;
    // The direction is 2 long, yet the distance is in world units: 4.5 to the front face, not the
    // 2.25 lengths of the direction.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, -2}}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.transform, near->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -4.5f, 1e-4f);
}

TEST_F(PhysicsRaycast, MissesWhenPointingAwayOrOutOfReach) {
    Box("box", {0, 0, -5});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    // The face is 4.5 away, so a reach of 4 falls short, while 5 below is enough. A direction of
    // zero length hits nothing.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, hit, 4.0f));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, hit));
    EXPECT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, hit, 5.0f));
}

TEST_F(PhysicsRaycast, FollowsTheObjectsWorldTransform) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider*)> place;
        glm::vec3 origin;
        float distance;  // negative: a miss
    };
    const Case cases[] = {
        {"unscaled box is narrow", [](BoxCollider*) {}, {1.5f, 0, 0}, -1},
        {"scale widens it",
         [](BoxCollider* b) {
             // The half width grows from 0.5 to 2, so the ray at x = 1.5 that missed the unscaled
             // box now meets it. The depth is unchanged and the distance stays 4.5.
             b->transform()->SetLocalScale({4, 1, 1});
         },
         {1.5f, 0, 0},
         4.5f},
        {"scale deepens it",
         [](BoxCollider* b) {
             // The half depth becomes 2, which brings the front face to 5 - 2 = 3.
             b->transform()->SetLocalScale({1, 1, 4});
         },
         {0, 0, 0},
         3.0f},
        {"rotation stands a flat box up",
         [](BoxCollider* b) {
             // Turned a quarter about z, the side of length 4 stands upright and reaches y = 2,
             // above the ray at 1.5. The front face is 0.1 before the centre, hence 4.9.
             b->size = {4, 0.2f, 0.2f};
             b->transform()->SetLocalEulerAngles({0, 0, 90});
         },
         {0, 1.5f, 0},
         4.9f},
        {"a parent moves and scales it",
         [](BoxCollider* b) {
             // The parent doubles the local offset: (3, 0, -1) + 2 * (0, 0, -2) = (3, 0, -5). The
             // box's half size doubles to 1, so it spans x from 2 to 4, which takes in the ray at
             // 3.9, and its front is 4 away.
             auto* parent = GameObject::Create("parent");
             parent->transform()->SetPosition({3, 0, -1});
             parent->transform()->SetLocalScale({2, 2, 2});
             b->transform()->SetParent(parent->transform(), false);
             b->transform()->SetLocalPosition({0, 0, -2});
         },
         {3.9f, 0, 0},
         4.0f},
        {"center is in local space",
         [](BoxCollider* b) {
             // The scale applies to the centre as well: it moves to x = 2 and the box spans 1 to
             // 3. An unscaled centre of 1 would end the box at 2 and the ray at 2.5 would miss.
             b->center = {1, 0, 0};
             b->transform()->SetLocalScale({2, 2, 2});
         },
         {2.5f, 0, 0},
         4.0f},
        {"a zero scale cannot be hit",
         [](BoxCollider* b) {
             // A box flattened to no width has no inverse transform to carry the ray into its
             // space, so even a ray through its centre must miss.
             b->transform()->SetLocalScale({0, 1, 1});
         },
         {0, 0, 0},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World local;
        BoxCollider* box = Box("box", {0, 0, -5});
        c.place(box);
        RaycastHit hit;
        bool hitSomething = Physics::Raycast({c.origin, {0, 0, -1}}, hit);
        ASSERT_EQ(hitSomething, c.distance >= 0);
        if (hitSomething) {
            EXPECT_EQ(hit.collider, box);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
}

// The distances follow from the round section. At y = 1.2 the ray passes 0.2 above a cap centre,
// so the surface is sqrt(0.25 - 0.04) = 0.458 before the axis and the hit is at 4.542. The corner
// ray passes 0.45 to the side of that centre and 0.45 above it, 0.636 away and outside the radius,
// though a bounding box would be hit.
TEST_F(PhysicsRaycast, HitsCapsuleBodyCapsAndTips) {
    struct Case {
        const char* name;
        // The axis the capsule lies along: 0 for x, 1 for y, 2 for z.
        int direction;
        glm::vec3 origin;
        glm::vec3 rayDirection;
        float distance;  // negative: a miss
    };
    // A capsule of radius 0.5 and height 3 at (0, 0, -5): its cap centres are 1 from its centre.
    const Case cases[] = {
        {"body", 1, {0, 0, 0}, {0, 0, -1}, 4.5f},
        {"edge of the body", 1, {0.49f, 0.9f, 0}, {0, 0, -1}, 5.0f - std::sqrt(0.25f - 0.2401f)},
        {"cap", 1, {0, 1.2f, 0}, {0, 0, -1}, 5.0f - std::sqrt(0.25f - 0.04f)},
        {"beyond the tip", 1, {0, 1.6f, 0}, {0, 0, -1}, -1},
        {"corner a box would have", 1, {0.45f, 1.45f, 0}, {0, 0, -1}, -1},
        {"down the axis onto the tip", 1, {0, 10, -5}, {0, -1, 0}, 8.5f},
        {"along x", 0, {1.2f, 0, 0}, {0, 0, -1}, 5.0f - std::sqrt(0.25f - 0.04f)},
        {"along x, not up y", 0, {0, 1.2f, 0}, {0, 0, -1}, -1},
        {"along z, end on", 2, {0, 0, 0}, {0, 0, -1}, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World local;
        auto* object = GameObject::Create("capsule");
        object->transform()->SetPosition({0, 0, -5});
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 3.0f;
        capsule->direction = c.direction;
        RaycastHit hit;
        bool hitSomething = Physics::Raycast({c.origin, c.rayDirection}, hit);
        ASSERT_EQ(hitSomething, c.distance >= 0);
        if (hitSomething) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
}

TEST_F(PhysicsRaycast, SphereAndStartingInside) {
    auto* object = GameObject::Create("ball");
    object->transform()->SetPosition({0, 0, -5});
    object->AddComponent<engine::SphereCollider>()->radius = 1.0f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    // A ray that starts inside the sphere does not report the far wall on its way out.
    EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, -1}}, hit));
}

TEST_F(PhysicsRaycast, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    Box("far", {0, 0, -10});
    BoxCollider* near = Box("near", {0, 0, -5});
    glm::vec3 origin{0, 0, 0};
    glm::vec3 forward{0, 0, -1};

    // Disabling, deactivating and destroying each count from the very next cast, with no Tick
    // between.
    near->SetEnabled(false);
    EXPECT_EQ(HitName(origin, forward), "far");
    near->SetEnabled(true);
    EXPECT_EQ(HitName(origin, forward), "near");

    near->gameObject()->SetActive(false);
    EXPECT_EQ(HitName(origin, forward), "far");
    near->gameObject()->SetActive(true);
    EXPECT_EQ(HitName(origin, forward), "near");

    // The destroyed box is passed over both before and after the Tick, and `near` is not used
    // again from here on.
    engine::Destroy(near->gameObject());
    EXPECT_EQ(HitName(origin, forward), "far");
    world.Tick(0.02f);
    EXPECT_EQ(HitName(origin, forward), "far");
}

TEST_F(PhysicsRaycast, CopiesOfObjectsAreHitButTemplatesAreNot) {
    auto* flask = GameObject::CreateTemplate("flask");
    flask->AddComponent<BoxCollider>();
    flask->transform()->SetPosition({0, 0, -5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "");

    // The copy can be hit at once although its template could not, and it keeps the template's
    // position.
    GameObject* first = engine::Instantiate(flask);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "flask(Clone)");

    // A copy of a live object joins the casts on its own and stays after the original goes.
    first->transform()->SetPosition({3, 0, -5});
    // `second` is never placed: it is found at x = 3 because it copied where `first` stood at that
    // moment.
    GameObject* second = engine::Instantiate(first);
    second->SetName("second");
    engine::Destroy(first);
    world.Tick(0.02f);
    EXPECT_EQ(HitName({3, 0, 0}, {0, 0, -1}), "second");
}

TEST_F(PhysicsRaycast, RayThroughTheScreenPointHitsTheObjectDrawnThere) {
    auto* cameraObject = GameObject::Create("camera");
    cameraObject->transform()->SetPosition({0, 6, 8});
    cameraObject->transform()->SetLocalEulerAngles({-35, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    Box("left", {-2, 0, 0});
    Box("right", {2, 0, 0});
    Box("back", {0, 0, -4});

    for (const char* name : {"left", "right", "back"}) {
        SCOPED_TRACE(name);
        glm::vec3 position{};
        // The boxes' pointers were not kept, so each is looked up by name for its world position.
        for (const auto& object : world.objects()) {
            if (object->name() == name) {
                position = object->transform()->position();
            }
        }
        // Going to the screen and back must agree: the ray through the projected centre has to
        // meet that same box, so a flipped axis or a wrong field of view in just one of the two
        // conversions would show here.
        glm::vec2 screen = camera->WorldToScreenPoint(position);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(screen), hit));
        EXPECT_EQ(hit.transform->gameObject()->name(), name);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({5, 5}), hit));
    // Points absurdly far off the screen still make a ray that can be cast, and it hits nothing.
    for (glm::vec2 far : {glm::vec2(1e19f, 5.0f), glm::vec2(5.0f, -1e19f), glm::vec2(-3e38f, 3e38f),
                          glm::vec2(1e6f, 1e6f)}) {
        const engine::Ray ray = camera->ScreenPointToRay(far);
        // The square of 3e38 is far beyond the largest float, about 3.4e38, so a direction
        // normalised carelessly would hold infinities or NaN. The ray must come out finite and of
        // unit length even so.
        auto finite = [](glm::vec3 v) {
            return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
        };
        EXPECT_TRUE(finite(ray.origin) && finite(ray.direction)) << far.x << " " << far.y;
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
        EXPECT_FALSE(Physics::Raycast(ray, hit));
    }
}

}  // namespace
