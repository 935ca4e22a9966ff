/*
 * Checks which lifecycle hooks a world calls on its components, in what order and in which frame.
 * A probe appends "tag.Hook" to the shared vector calls, a test then creates, activates, moves or
 * destroys objects and runs frames with Tick, and Take hands over the record and empties it, so an
 * expectation covers just what happened since the previous Take. GameObject::Create takes no world
 * argument, and the tests always have a World alive before they call it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "tests/engine/Probe.hpp"

namespace {

using engine::GameObject;
using enginetest::Probe;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kStep = 1.0f / 60;

class ComponentLifecycle : public testing::Test {
protected:
    // The probe gets the address of calls and writes there for as long as it lives. A lower order
    // runs earlier in a frame, and probes with the same order run in the order they were made.
    Probe* AddProbe(GameObject* object, const std::string& tag, int order = 0) {
        return object->AddComponent<Probe>(&calls, tag, order);
    }
    // The calls recorded so far, and forgets them.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;  // outlives the world, whose end still calls the probes
    // Declared after calls because members are destroyed in reverse order: the world goes first,
    // while the vector its probes write to still exists.
    engine::World world;
};

TEST_F(ComponentLifecycle, AwakeAtCreationStartAndUpdateInTheFirstFrame) {
    AddProbe(GameObject::Create("a"), "a");
    // Both hooks have already run when AddProbe returns, since the object is active and no scene
    // is being built. Start waits for the first Tick.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
    world.Tick(kStep);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update"));
    world.Tick(kStep);
    EXPECT_THAT(Take(), ElementsAre("a.Update"));
}

TEST_F(ComponentLifecycle, SceneBuildHoldsAwakeUntilTheWholeSceneExists) {
    // Stays -1 if the hook never runs, which tells that apart from a search that found 0 probes.
    int seenAtAwake = -1;
    world.RegisterScene(0, [&] {
        Probe* first = AddProbe(GameObject::Create("first"), "first");
        // Setting the hook after AddProbe works only because a scene build holds Awake back.
        // Outside a build, Awake would have run inside AddProbe, before the hook was in place.
        first->onAwake = [&](Probe&) {
            seenAtAwake = static_cast<int>(world.FindObjectsOfType<Probe>().size());
        };
        EXPECT_THAT(calls, IsEmpty()) << "Awake ran while the scene was still being built";
        GameObject* last = GameObject::Create("last");
        AddProbe(GameObject::Create("child", last->transform()), "child");
    });
    world.LoadSceneNow(0);
    // The two are "first" and "child"; the object "last" carries no probe. A count of 1 would mean
    // that Awake ran before the rest of the scene was there.
    EXPECT_EQ(seenAtAwake, 2);
    // Awake and OnEnable come as a pair for one component before the next component gets its own;
    // there is no separate pass of Awakes.
    EXPECT_THAT(Take(),
                ElementsAre("first.Awake", "first.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(ComponentLifecycle, InactiveObjectWaitsForItsFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    // Has to come before the probes are added: under an active parent they would wake at once.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    AddProbe(child, "on");
    AddProbe(child, "off")->SetEnabled(false);
    world.Tick(kStep);
    EXPECT_THAT(Take(), IsEmpty());

    parent->SetActive(true);
    // A disabled component is still created with its object; it just does not take part.
    EXPECT_THAT(Take(), ElementsAre("on.Awake", "on.OnEnable", "off.Awake"));
    world.Tick(kStep);
    EXPECT_THAT(Take(), ElementsAre("on.Start", "on.Update"));

    // No Tick lies between the two calls, so both hooks run inside SetActive itself. Awake isn't
    // repeated, and the disabled "off" stays silent.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("on.OnDisable", "on.OnEnable"));
}

TEST_F(ComponentLifecycle, StartAndUpdateFollowExecutionOrderThenCreationOrder) {
    // Creation order is late, a, early, b with orders 500, 0, -10, 0. Sorting by order and then by
    // creation gives early, a, b, late.
    AddProbe(GameObject::Create("late"), "late", 500);
    AddProbe(GameObject::Create("a"), "a");
    AddProbe(GameObject::Create("early"), "early", -10);
    AddProbe(GameObject::Create("b"), "b");
    // Drops the Awake and OnEnable entries so that the next check sees the frame alone.
    Take();
    world.Tick(kStep);
    // Start runs as a full pass before the first Update, so an Update may count on every Start of
    // that frame being done.
    EXPECT_THAT(Take(), ElementsAre("early.Start", "a.Start", "b.Start", "late.Start",
                                    "early.Update", "a.Update", "b.Update", "late.Update"));
    AddProbe(GameObject::Create("c"), "c");
    Take();
    world.Tick(kStep);
    // The newcomer has order 0 and was made last, so it updates after b but still before late with
    // its 500. Its Start precedes even early's Update.
    EXPECT_THAT(Take(), ElementsAre("c.Start", "early.Update", "a.Update", "b.Update", "c.Update",
                                    "late.Update"));
}

TEST_F(ComponentLifecycle, ComponentCreatedInStartStartsInTheSameFrame) {
    GameObject* object = GameObject::Create("a");
    // The hook is set in time because Start runs no sooner than the Tick below. The new probe
    // joins the object whose component is just being started.
    AddProbe(object, "a")->onStart = [&](Probe&) { AddProbe(object, "made"); };
    Take();
    world.Tick(kStep);
    // An entry is recorded before its hook acts, so "a.Start" precedes "made.Awake". The running
    // Start pass then picks up the new probe, which also gets an Update in this frame.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "made.Awake", "made.OnEnable", "made.Start",
                                    "a.Update", "made.Update"));
}

TEST_F(ComponentLifecycle, ComponentCreatedInUpdateStartsNextFrame) {
    GameObject* object = GameObject::Create("a");
    bool made = false;
    AddProbe(object, "a")->onUpdate = [&](Probe&) {
        // std::exchange returns the old value, so only the first Update adds a probe; without the
        // flag each frame would add another.
        if (!std::exchange(made, true)) {
            AddProbe(object, "made");
        }
    };
    world.Tick(kStep);
    Take();
    world.Tick(kStep);
    // Start runs once per component, so finding "made.Start" in this second frame shows that the
    // first frame didn't run it.
    EXPECT_THAT(Take(), ElementsAre("made.Start", "a.Update", "made.Update"));
}

TEST_F(ComponentLifecycle, StartRunsOnceAcrossDisableAndEnable) {
    Probe* probe = AddProbe(GameObject::Create("a"), "a");
    world.Tick(kStep);
    Take();
    probe->SetEnabled(false);
    world.Tick(kStep);
    // Not a single "a.Update": a disabled component is passed over for the whole frame.
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable"));
    probe->SetEnabled(true);
    world.Tick(kStep);
    // Update resumes in the same frame, with no second Start in between.
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Update"));
}

TEST_F(ComponentLifecycle, ParentActivationReachesEveryDescendant) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    AddProbe(child, "child");
    AddProbe(grandchild, "grandchild");
    world.Tick(kStep);
    Take();

    root->SetActive(false);
    // Only root's own flag was cleared. activeInHierarchy also depends on the ancestors, while
    // activeSelf still reports the grandchild's own, untouched flag.
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
    // The change travels from parent to child, the reverse of the order in which Destroy takes a
    // tree down.
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "grandchild.OnDisable"));
    world.Tick(kStep);
    EXPECT_THAT(Take(), IsEmpty());

    // Reactivating under a still-inactive ancestor changes nothing.
    child->SetActive(false);
    root->SetActive(true);
    EXPECT_THAT(Take(), IsEmpty());
    // The grandchild comes back without a call of its own because its flag was true all along.
    child->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child.OnEnable", "grandchild.OnEnable"));
}

TEST_F(ComponentLifecycle, DestroyDisablesAndDestroysTheWholeTree) {
    GameObject* root = GameObject::Create("root");
    AddProbe(root, "root");
    AddProbe(GameObject::Create("child", root->transform()), "child");
    world.Tick(kStep);
    Take();
    engine::Destroy(root);
    // The hooks run inside Destroy, children before their parent, so a parent's OnDestroy comes
    // after those of its descendants. Each component gets OnDisable before OnDestroy.
    EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "child.OnDestroy", "root.OnDisable",
                                    "root.OnDestroy"));
    // A further frame must not repeat the hooks, and after it the world lists no objects.
    world.Tick(kStep);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(ComponentLifecycle, ReparentingUnderAnInactiveParentStopsTheTicks) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("a");
    AddProbe(object, "a");
    world.Tick(kStep);
    Take();
    object->transform()->SetParent(hidden->transform());
    // Moving under an inactive parent has the same effect as deactivating: OnDisable runs within
    // SetParent, not at the next Tick.
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable"));
    world.Tick(kStep);
    EXPECT_THAT(Take(), IsEmpty());
    // A null parent makes the object a root again, so only its own flag counts, and that was never
    // cleared.
    object->transform()->SetParent(nullptr);
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable"));

    // A template is never active, so neither is anything put under it.
    object->transform()->SetParent(GameObject::CreateTemplate("template")->transform());
    EXPECT_FALSE(object->activeInHierarchy());
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable"));
}

TEST_F(ComponentLifecycle, ObjectsCreatedWhileTheWorldEndsAreSafe) {
    {
        // A second world beside the fixture's, so that its end falls inside the test and calls can
        // still be read afterwards.
        engine::World inner;
        AddProbe(GameObject::Create("a"), "a")->onDestroy = [](Probe&) {
            // Creates 32 objects while the world is being torn down, so the teardown has to cope
            // with objects appearing as it runs.
            for (int i = 0; i < 32; ++i) {
                GameObject::Create("debris");
            }
        };
        AddProbe(GameObject::Create("b"), "b");
    }
    // A superset match, because the teardown may record other hooks too and the order of the two
    // probes isn't at issue.
    EXPECT_THAT(calls, testing::IsSupersetOf({"a.OnDestroy", "b.OnDestroy"}));
}

TEST_F(ComponentLifecycle, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject* object = GameObject::Create("a");
    // Cleared before the probe is added, so Awake never runs. OnDestroy is the counterpart of
    // Awake and is left out with it.
    object->SetActive(false);
    AddProbe(object, "a");
    engine::Destroy(object);
    world.Tick(kStep);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ComponentLifecycle, DestroyingDuringTheUpdatePassIsSafe) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    GameObject* third = GameObject::Create("third");
    AddProbe(first, "first");
    AddProbe(second, "second")->onUpdate = [&](Probe& self) {
        engine::Destroy(first);              // already ticked this frame
        engine::Destroy(third);              // not yet ticked
        engine::Destroy(self.gameObject());  // the one running now
    };
    AddProbe(third, "third");
    Take();
    world.Tick(kStep);
    // The third probe has a Start but no Update, since it was destroyed before its turn came. The
    // teardown entries follow the order of the Destroy calls: first, third, second.
    EXPECT_THAT(Take(), ElementsAre("first.Start", "second.Start", "third.Start", "first.Update",
                                    "second.Update", "first.OnDisable", "first.OnDestroy",
                                    "third.OnDisable", "third.OnDestroy", "second.OnDisable",
                                    "second.OnDestroy"));
    world.Tick(kStep);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(ComponentLifecycle, DestroyingInAwakeAndStartIsSafe) {
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);  // holds Awake back until the hook is in place
    AddProbe(a, "a")->onAwake = [](Probe& self) { engine::Destroy(self.gameObject()); };
    a->SetActive(true);
    // Destroys the component and not its object, unlike the hook above.
    AddProbe(GameObject::Create("b"), "b")->onStart = [](Probe& self) { engine::Destroy(&self); };
    world.Tick(kStep);
    // Destroyed inside Awake, the first probe never reaches OnEnable and so gets no OnDisable
    // either. The second was enabled before its Start, so it gets both.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnDestroy", "b.Awake", "b.OnEnable", "b.Start",
                                    "b.OnDisable", "b.OnDestroy"));
}

TEST_F(ComponentLifecycle, LoadSceneNowFromAnUpdateDoesNotFreeTheCaller) {
    world.RegisterScene(0, [&] {
        // The hook runs long after the scene builder has returned. It may use world because that
        // is reached through the fixture; a local variable of the builder captured by reference
        // would be gone.
        AddProbe(GameObject::Create("a"), "a")->onUpdate = [&](Probe& self) {
            world.LoadSceneNow(1);
            // Still running inside the destroyed component: it must not have been freed.
            EXPECT_TRUE(self.IsDestroyed());
        };
    });
    world.RegisterScene(1, [] { GameObject::Create("b"); });
    world.LoadSceneNow(0);
    // The first frame runs the Update that switches scenes from within; the second shows that the
    // world carries on afterwards.
    world.Tick(kStep);
    world.Tick(kStep);
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(world.objects()[0]->name(), "b");
}

}  // namespace
