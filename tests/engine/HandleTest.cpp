/*
 * Checks that references to engine objects go empty when they should and never come to mean
 * another object. Weak and the raw Handle are taken while an object lives, the object is then
 * destroyed or its world ended, and the reference is read again. Destroy empties references at
 * once, while memory and slot are given back by a later Tick, so several tests look both before
 * and after a frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.hpp"

namespace {

using engine::GameObject;
using engine::Weak;

// An empty component that gives the tests a type to attach and to look up.
class Marker : public engine::Component {};

TEST(Handle, WeakReadsEmptyAsSoonAsDestroyIsCalled) {
    engine::World world;
    GameObject* object = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", object->transform());
    Weak<GameObject> weakObject = object;
    Weak<GameObject> weakChild = child;
    Weak<Marker> weakComponent = object->AddComponent<Marker>();

    engine::Destroy(object);

    // Still in the same frame: the memory is alive, but no handle may reach it any more.
    EXPECT_FALSE(weakObject);
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakComponent);
    EXPECT_EQ(weakObject.Get(), nullptr);
    world.Tick(1.0f / 60);
    EXPECT_FALSE(weakObject);
    EXPECT_FALSE(weakComponent);
}

TEST(Handle, DestroyingAComponentLeavesItsObject) {
    engine::World world;
    GameObject* object = GameObject::Create("a");
    Weak<Marker> marker = object->AddComponent<Marker>();
    engine::Destroy(marker.Get());
    EXPECT_FALSE(marker);
    // The lookup stops finding the component at once; the object's own list is checked only after
    // the frame has run.
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    world.Tick(1.0f / 60);
    EXPECT_TRUE(object->components().empty());
    EXPECT_FALSE(object->IsDestroyed());
}

TEST(Handle, ReusedSlotDoesNotReviveOldHandles) {
    engine::World world;
    GameObject* old = GameObject::Create("old");
    Weak<GameObject> oldWeak = old;
    engine::Handle oldHandle = old->handle();
    engine::Destroy(old);
    world.Tick(1.0f / 60);  // frees the object and its slot

    GameObject* reused = nullptr;
    // The freed slot need not be the next one handed out, so up to eight objects are tried,
    // stopping at the first with the old index.
    for (int i = 0; i < 8 && !reused; ++i) {
        GameObject* fresh = GameObject::Create("fresh");
        if (fresh->handle().index == oldHandle.index) {
            reused = fresh;
        }
    }
    ASSERT_NE(reused, nullptr) << "the freed slot was never reused, so the test proves nothing";
    // Both handles hold the same index and still differ, so an index alone doesn't identify an
    // object.
    EXPECT_NE(reused->handle(), oldHandle);
    EXPECT_EQ(engine::ResolveHandle(oldHandle), nullptr);
    EXPECT_FALSE(oldWeak);
    EXPECT_EQ(Weak<GameObject>(reused).Get(), reused);
}

TEST(Handle, HandleFromAnEarlierWorldResolvesToNothing) {
    engine::Handle kept;
    {
        engine::World first;
        kept = GameObject::Create("a")->handle();
    }
    engine::World second;
    GameObject* other = GameObject::Create("b");
    // The test depends on this: with different indices, an empty result would not show that a
    // handle from the ended world is told apart.
    ASSERT_EQ(other->handle().index, kept.index);
    EXPECT_EQ(engine::ResolveHandle(kept), nullptr);
}

TEST(Handle, InstanceIdsAreUniqueAndNeverReused) {
    std::set<int> ids;
    int created = 0;
    auto note = [&](const engine::Object* object) {
        ids.insert(object->GetInstanceID());
        ++created;
    };
    {
        engine::World first;
        note(GameObject::Create("a"));
    }
    engine::World world;
    for (int round = 0; round < 3; ++round) {
        GameObject* object = GameObject::Create("a");
        note(object);
        note(object->AddComponent<Marker>());
        note(GameObject::CreateTemplate("t"));
        engine::Destroy(object);
        world.Tick(1.0f / 60);
    }
    // The set drops duplicates, so the sizes match only if no id came twice. Here that is 1 from
    // the first world plus 3 rounds of object, component and template: 10.
    EXPECT_EQ(static_cast<int>(ids.size()), created);
}

}  // namespace
