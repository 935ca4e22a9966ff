/*
 * Checks how local and world values of Transforms relate as objects are moved, turned, scaled and
 * given new parents. The tests set values on one transform and read them back through another, or
 * through the other space, so a stale cache or a wrong multiplication order shows up as a wrong
 * position. The fixture's World holds the objects, and a destroyed one remains until the next
 * Tick.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.hpp"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << "component " << i;
    }
}

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so this tolerance lets through a difference of
// about 1.6 degrees.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kTolerance);
}

// Takes degrees. glm applies x first, then y, then z, which differs from the order of
// SetLocalEulerAngles, so the two agree only for simple angles such as a turn about one axis.
glm::quat Euler(float x, float y, float z) {
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

class Transforms : public testing::Test {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
    engine::World world;
};

TEST_F(Transforms, ReparentingKeepsWorldValuesWhenAsked) {
    struct Case {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    for (Case parentCase : {Case{{10, 0, 0}, Euler(0, 90, 0), glm::vec3(2)},
                            Case{{1, 2, 3}, Euler(0, 0, 0), {2, 4, 0.5f}},
                            Case{{-3, 1, 0}, Euler(30, 45, 60), glm::vec3(0.5f)}}) {
        Transform* parent = Make("parent");
        parent->SetLocalPosition(parentCase.position);
        parent->SetLocalRotation(parentCase.rotation);
        parent->SetLocalScale(parentCase.scale);
        Transform* child = Make("child");
        child->SetLocalPosition({1, 1, 1});
        child->SetLocalRotation(Euler(0, 0, 90));
        child->SetLocalScale({1, 2, 1});

        child->SetParent(parent, true);
        EXPECT_EQ(child->parent(), parent);
        ExpectNear(child->position(), {1, 1, 1});
        ExpectSameRotation(child->rotation(), Euler(0, 0, 90));
        // A parent that is both turned and unevenly scaled can shear its child, and three scale
        // factors cannot express that. Each of the cases above meets the condition; it matters
        // when one is added.
        if (parentCase.rotation == Euler(0, 0, 0) ||
            parentCase.scale == glm::vec3(parentCase.scale.x)) {
            ExpectNear(child->lossyScale(), {1, 2, 1});
        }
        // With no parent, local and world values are the same, so this shows that the round trip
        // through the parent lost nothing.
        child->SetParent(nullptr, true);
        ExpectNear(child->localPosition(), {1, 1, 1});
        ExpectNear(child->localScale(), {1, 2, 1});
    }
}

TEST_F(Transforms, ReparentingWithoutKeepingWorldValuesKeepsLocalOnes) {
    Transform* parent = Make("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Euler(0, 90, 0));
    Transform* child = Make("child");
    child->SetLocalPosition({1, 0, 0});
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), {1, 0, 0});
    // The quarter turn about y takes the local (1, 0, 0) to (0, 0, -1), and the parent's position
    // adds 10 to x.
    ExpectNear(child->position(), {10, 0, -1});
    ExpectNear(parent->TransformPoint({1, 0, 0}), child->position());
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});
}

TEST_F(Transforms, CachedWorldMatrixFollowsEveryAncestor) {
    Transform* root = Make("root");
    Transform* middle = Make("middle", root);
    Transform* leaf = Make("leaf", middle);
    leaf->SetLocalPosition({0, 1, 0});
    ExpectNear(leaf->position(), {0, 1, 0});  // fills the caches

    // Only an ancestor changes from here on, so the leaf's cached matrix must be invalidated from
    // above, through the middle one as well.
    root->SetLocalPosition({5, 0, 0});
    ExpectNear(leaf->position(), {5, 1, 0});
    ExpectNear(middle->position(), {5, 0, 0});

    middle->SetLocalScale(glm::vec3(3));
    // The middle's scale stretches the leaf's offset of 1 along y to 3.
    ExpectNear(leaf->position(), {5, 3, 0});
    root->SetLocalRotation(Euler(0, 0, 90));
    // The quarter turn about z takes the offset (0, 3, 0) to (-3, 0, 0), and 5 - 3 = 2.
    ExpectNear(leaf->position(), {2, 0, 0});
    ExpectNear(leaf->up(), {-1, 0, 0});

    leaf->SetParent(root, false);
    // Directly under the root, the leaf keeps its local (0, 1, 0) but loses the middle's scale, so
    // the turned offset is -1 and x becomes 4.
    ExpectNear(leaf->position(), {4, 0, 0});
    leaf->SetPosition({0, 0, 7});
    ExpectNear(leaf->position(), {0, 0, 7});
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    Transform* parent = Make("parent");
    Transform* a = Make("a", parent);
    Transform* b = Make("b", parent);
    Transform* c = Make("c", parent);
    auto order = [&] {
        std::string names;
        for (Transform* child : parent->children()) {
            names += child->gameObject()->name();
        }
        return names;
    };
    EXPECT_EQ(order(), "abc");
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    // The index counts positions after the move: taking a out of "cab" leaves "cb", and position 2
    // is then the end.
    a->SetSiblingIndex(2);
    EXPECT_EQ(order(), "cba");
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    // An index past the end means the last place.
    b->SetSiblingIndex(99);
    EXPECT_EQ(order(), "cab");
    EXPECT_EQ(parent->GetChild(1), a);
}

TEST_F(Transforms, CyclesAreRefused) {
    Transform* root = Make("root");
    Transform* child = Make("child", root);
    Transform* grandchild = Make("grandchild", child);
    // Both calls leave the hierarchy as it was. A cycle would have no root, and a walk up the
    // parents would not end.
    root->SetParent(grandchild);
    root->SetParent(root);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(grandchild->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(child));
}

TEST_F(Transforms, DestroyedParentIsRefused) {
    Transform* doomed = Make("doomed");
    Transform* child = Make("child");
    engine::Destroy(doomed->gameObject());
    // The object is marked as destroyed but not yet freed. Were the child attached now, it would
    // go down with its parent, and the count after the tick would be 0.
    child->SetParent(doomed);
    EXPECT_EQ(child->parent(), nullptr);
    world.Tick(1.0f / 60);
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(Transforms, EulerAnglesReadBackAsSet) {
    Transform* t = Make("t");
    // The x angles stay within 90 degrees either way and the others within 180, so each rotation
    // has a single set of angles to read back.
    for (glm::vec3 angles : {glm::vec3(0, 0, 90), glm::vec3(30, 0, 0), glm::vec3(0, -45, 0),
                             glm::vec3(30, 40, 50), glm::vec3(-20, 170, -100)}) {
        t->SetLocalEulerAngles(angles);
        Transform* check = Make("check");
        check->SetLocalEulerAngles(t->localEulerAngles());
        ExpectSameRotation(check->localRotation(), t->localRotation());
        ExpectNear(t->localEulerAngles(), angles);
    }
    // Applied z, then x, then y: the tilt happens in the already-turned frame.
    t->SetLocalEulerAngles({90, 90, 0});
    // Forward is the local -z: the tilt about x lifts it to +y, and the turn about y leaves it
    // there. Turning first would give (-1, 0, 0).
    ExpectNear(t->forward(), {0, 1, 0});
    ExpectNear(t->right(), {0, 0, -1});
}

}  // namespace
