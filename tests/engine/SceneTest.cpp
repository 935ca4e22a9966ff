/*
 * Checks how a world swaps scenes and which objects outlive the swap. Scenes are registered as
 * builder functions under an index. LoadSceneNow swaps at once, while LoadScene notes a request
 * that the next Tick carries out after its updates. Probes record their hooks in a shared list and
 * counters count their frames, which shows when objects were built, updated and destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tests/engine/Probe.hpp"

namespace {

using engine::GameObject;
using engine::Weak;
using enginetest::Probe;
using testing::ElementsAre;

constexpr float kStep = 1.0f / 60;

// Counts its updates, so a survivor that was rebuilt or reset would show a lower number.
class Counter : public engine::Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

class Scenes : public testing::Test {
protected:
    void SetUp() override {
        // Registering only stores the builder; the objects are created when the scene is loaded.
        world.RegisterScene(0, [this] {
            GameObject* level = GameObject::Create("level");
            level->AddComponent<Probe>(&calls, "level");
            GameObject::Create("board", level->transform())->AddComponent<Probe>(&calls, "board");
        });
        world.RegisterScene(
            1, [this] { GameObject::Create("menu")->AddComponent<Probe>(&calls, "menu"); });
    }
    GameObject* Find(const std::string& name) const {
        for (const auto& object : world.objects()) {
            // Objects already marked as destroyed may still be listed, so they are passed over.
            if (object->name() == name && !object->IsDestroyed()) {
                return object.get();
            }
        }
        return nullptr;
    }

    std::vector<std::string> calls;  // outlives the world, whose end still calls the probes
    engine::World world;
};

TEST_F(Scenes, LoadIsPerformedAfterTheCurrentFrame) {
    world.LoadSceneNow(0);
    world.Tick(kStep);
    Weak<GameObject> level = Find("level");
    Weak<GameObject> board = Find("board");
    bool levelAliveAfterRequest = false;
    GameObject* driver = GameObject::Create("driver");
    // Order -1 runs the request before the check at order 1 in the same frame, so the check sees
    // the world between request and swap.
    driver->AddComponent<Probe>(&calls, "driver", -1)->onUpdate = [&](Probe&) {
        world.LoadScene(1);
    };
    driver->AddComponent<Probe>(&calls, "check", 1)->onUpdate = [&](Probe&) {
        levelAliveAfterRequest = static_cast<bool>(level);
    };
    calls.clear();

    world.Tick(kStep);
    EXPECT_TRUE(levelAliveAfterRequest);
    // The weak references turn empty once their objects are gone, which makes them usable here
    // where raw pointers would dangle.
    EXPECT_FALSE(level);
    EXPECT_FALSE(board);
    EXPECT_EQ(world.activeScene(), 1);
    EXPECT_FALSE(world.sceneLoadPending());
    // The order of the calls and any further ones do not matter here. The probe on the driver is
    // destroyed as well, since an object made outside a builder belongs to the outgoing scene too.
    EXPECT_THAT(calls, testing::IsSupersetOf({"level.OnDestroy", "board.OnDestroy",
                                              "check.OnDestroy", "menu.Awake"}));
    ASSERT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(world.objects()[0]->name(), "menu");
}

TEST_F(Scenes, SurvivorsKeepTheirStateAndChildren) {
    world.LoadSceneNow(0);
    GameObject* services = GameObject::Create("services");
    auto* counter = services->AddComponent<Counter>();
    GameObject* audio = GameObject::Create("audio", services->transform());
    // Marking the parent is enough to keep its child as well.
    world.DontDestroyOnLoad(services);
    world.Tick(kStep);
    world.Tick(kStep);

    world.LoadScene(1);
    world.Tick(kStep);
    EXPECT_EQ(Find("services"), services);
    EXPECT_EQ(Find("audio"), audio);
    EXPECT_EQ(audio->transform()->parent(), services->transform());
    // Two ticks before the request and the one that performs it: the survivor is updated in the
    // frame of the swap too.
    EXPECT_EQ(counter->frames, 3);
    EXPECT_EQ(Find("level"), nullptr);
    world.Tick(kStep);
    EXPECT_EQ(counter->frames, 4);
}

TEST_F(Scenes, DontDestroyOnLoadLiftsAChildToTheTopLevel) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({5, 0, 0});
    GameObject* child = GameObject::Create("child", parent->transform());
    world.DontDestroyOnLoad(child);
    EXPECT_EQ(child->transform()->parent(), nullptr);
    // The child sat at its parent's origin, so it must keep the world position (5, 0, 0) when it
    // is detached.
    EXPECT_EQ(child->transform()->position(), glm::vec3(5, 0, 0));
    world.LoadSceneNow(1);
    EXPECT_EQ(Find("parent"), nullptr);
    EXPECT_EQ(Find("child"), child);
}

TEST_F(Scenes, SurvivorBuiltAgainByTheNextSceneIsASeparateObject) {
    world.RegisterScene(2, [this] {
        GameObject* music = GameObject::Create("music");
        music->AddComponent<Counter>();
        world.DontDestroyOnLoad(music);
    });
    world.LoadSceneNow(2);
    GameObject* first = Find("music");
    world.Tick(kStep);
    // The first music object survives this second load and the builder makes another, as nothing
    // removes duplicates. No tick follows, so the new counter is still at 0 while the old one has
    // 1.
    world.LoadSceneNow(2);
    std::vector<GameObject*> musics;
    for (const auto& object : world.objects()) {
        if (object->name() == "music") {
            musics.push_back(object.get());
        }
    }
    ASSERT_EQ(musics.size(), 2u);
    EXPECT_EQ(musics[0], first);
    EXPECT_NE(musics[1]->GetInstanceID(), first->GetInstanceID());
    EXPECT_EQ(first->GetComponent<Counter>()->frames, 1);
    EXPECT_EQ(musics[1]->GetComponent<Counter>()->frames, 0);
}

TEST_F(Scenes, UnknownSceneIsReportedAndNothingIsLost) {
    engine::ScopedLogRecorder log;
    world.LoadSceneNow(0);
    world.LoadScene(7);
    world.Tick(kStep);
    EXPECT_TRUE(
        log.sink().Contains(engine::LogLevel::Error, "Scene with build index 7 is not registered"));
    // The failed request leaves the current scene active and its objects alive.
    EXPECT_EQ(world.activeScene(), 0);
    EXPECT_NE(Find("level"), nullptr);
}

TEST_F(Scenes, LastRequestInAFrameWins) {
    world.LoadScene(0);
    world.LoadScene(1);
    EXPECT_TRUE(world.sceneLoadPending());
    world.Tick(kStep);
    EXPECT_EQ(world.activeScene(), 1);
    // Scene 0 was replaced before the tick and never built, so there is no call from its probes.
    // The menu has no Start yet because it was built after the frame's updates.
    EXPECT_THAT(calls, ElementsAre("menu.Awake", "menu.OnEnable"));
}

}  // namespace
