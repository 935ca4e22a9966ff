/*
 * Exercises the object pooling system against a simulated world whose clock advances only when a
 * test ticks it. A test builds a template object, wraps it in a pool, hands that pool to the
 * static pooling interface, then takes and returns copies while checking idle and in-use counts,
 * live objects in the world and logged errors. The fixture owns the world, the log recorder and
 * the pools, whereas the pooling system is reached through static calls and works on pointers to
 * those pools. Time limits are expressed in frames, so the timed cases depend on exact tick
 * counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/pooling/Pool.hpp"
#include "framework/pooling/PoolInstaller.hpp"
#include "framework/pooling/PoolingConfig.hpp"
#include "framework/pooling/PoolingSystem.hpp"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Weak;
using testing::ElementsAreArray;
using testing::HasSubstr;
using Zolvan::Pooling::Pool;
using Zolvan::Pooling::PoolingConfig;
using Zolvan::Pooling::PoolingSystem;

// One simulated frame in seconds: 60 ticks make one second, so a pool time of 2.0 falls due after
// 120 ticks.
constexpr float kStep = 1.0f / 60;

// Three empty but distinct component classes, so that a lookup by class can succeed for one and
// fail for another on the same object.
class Shell : public engine::Cloneable<Shell> {};
class Tint : public engine::Cloneable<Tint> {};
class Spin : public engine::Cloneable<Spin> {};

// Shared set-up for the pooling tests. Templates do not show up in the world's object list, which
// is why the counts below cover copies alone.
class Pooling : public testing::Test {
protected:
    void SetUp() override {
        // Scene 0 builds nothing, so whatever is found after loading it survived the load or was
        // made later by the test.
        world.RegisterScene(0, [] {});
    }

    // A template "name" with a Shell, a Tint and a Spin.
    GameObject* Template(const std::string& name) {
        GameObject* made = GameObject::CreateTemplate(name);
        made->AddComponent<Shell>();
        made->AddComponent<Tint>();
        made->AddComponent<Spin>();
        return made;
    }
    // Creates a pool owned by the fixture and returns a reference to it. A capacity of 0 leaves
    // the size to the default given at Init, and a pool time of 0 means no timed return.
    Pool& MakePool(GameObject* template_, int capacity, float poolTime = 0.0f,
                   bool dontDestroy = false) {
        // Each pool sits behind its own unique_ptr, so references and addresses already given out
        // stay valid when the vector reallocates.
        pools.push_back(std::make_unique<Pool>(template_->name() + "Pool", template_, capacity,
                                               poolTime, dontDestroy));
        return *pools.back();
    }
    void Init(const Pool& pool, int capacity = 0) { PoolingSystem::Init({&pool}, capacity); }
    // Counts live objects by exact name, active or not, so idle copies are included. Destroyed
    // objects that are still listed are skipped.
    int Copies(const std::string& name) const {
        int count = 0;
        for (const auto& object : world.objects()) {
            count += !object->IsDestroyed() && object->name() == name;
        }
        return count;
    }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(kStep);
        }
    }

    engine::World world;
    engine::ScopedLogRecorder log;
    std::vector<std::unique_ptr<Pool>> pools;
};

// With capacity 3, takes one to three use up the idle copies and leave the total at 3; takes four
// and five find none and add one each, giving 4 and then 5.
TEST_F(Pooling, GrowsByOneCopyPerRequestWhileEmptyAndNeverShrinks) {
    GameObject* ball = Template("Ball");
    Init(MakePool(ball, 3));
    ASSERT_EQ(PoolingSystem::IdleCount("Ball"), 3);

    std::vector<GameObject*> taken;
    std::vector<int> copiesAfterEachTake;
    for (int i = 0; i < 5; ++i) {
        taken.push_back(PoolingSystem::GetObject(ball));
        copiesAfterEachTake.push_back(Copies("Ball"));
    }
    EXPECT_THAT(copiesAfterEachTake, ElementsAreArray({3, 3, 3, 4, 5}));
    EXPECT_EQ(PoolingSystem::InUseCount("Ball"), 5);

    for (GameObject* copy : taken) {
        PoolingSystem::Pool(copy);
    }
    EXPECT_EQ(PoolingSystem::IdleCount("Ball"), 5);
    EXPECT_EQ(PoolingSystem::InUseCount("Ball"), 0);
    // Taking five again must be served entirely from the returned copies, so the total stays at 5.
    for (int i = 0; i < 5; ++i) {
        PoolingSystem::GetObject(ball);
    }
    EXPECT_EQ(Copies("Ball"), 5);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

TEST_F(Pooling, CapacityZeroUsesTheDefaultCapacity) {
    // A new config's default (16) replaces the base capacity; a default of 0 keeps it.
    PoolingConfig config("Pooling");
    config.pools = {&MakePool(Template("Ball"), 0)};
    GameObject* host = GameObject::Create("Bootstrap");
    auto* installer = host->AddComponent<Zolvan::Pooling::PoolInstaller>();
    installer->config = &config;
    installer->Init();
    EXPECT_EQ(PoolingSystem::IdleCount("Ball"), 16);

    // Passing 0 here still yields 16, the value left behind by the installer above, so this step
    // has to come after it.
    Init(MakePool(Template("Flask"), 0), 0);
    EXPECT_EQ(PoolingSystem::IdleCount("Flask"), 16);
    Init(MakePool(Template("Confetti"), 0), 4);
    EXPECT_EQ(PoolingSystem::IdleCount("Confetti"), 4);
    // A pool's own non-zero capacity wins: 2 copies are made although the default passed is 4.
    Init(MakePool(Template("Spark"), 2), 4);
    EXPECT_EQ(PoolingSystem::IdleCount("Spark"), 2);
}

TEST_F(Pooling, CopiesAreNamedLikeTheTemplateAndCarryTheirCachedComponents) {
    GameObject* flask = Template("Flask");
    Pool& pool = MakePool(flask, 2);
    // Fills the pool's component cache from its template; this precedes Init so that the copies
    // made there have their components recorded.
    pool.GetComponents();
    Init(pool);

    Shell* shell = nullptr;
    Tint* tint = nullptr;
    Spin* spin = nullptr;
    // The classes to fetch follow from the pointer types. One call takes one copy and fills all
    // three pointers from it.
    PoolingSystem::GetComponent(flask, shell, tint, spin);
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(tint, nullptr);
    ASSERT_NE(spin, nullptr);
    GameObject* copy = shell->gameObject();
    EXPECT_NE(copy, flask);
    EXPECT_EQ(copy->name(), "Flask");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(tint->gameObject(), copy);
    EXPECT_EQ(spin->gameObject(), copy);

    Tint* other = nullptr;
    // Asking for a subset of the cached classes is allowed. It is a new request, so it takes the
    // second copy rather than the one already held.
    PoolingSystem::GetComponent(flask, other);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->gameObject(), copy);
    EXPECT_EQ(other->gameObject()->name(), "Flask");
}

TEST_F(Pooling, HandsOutTheOldestIdleCopyFirst) {
    GameObject* ball = Template("Ball");
    Init(MakePool(ball, 3));
    GameObject* first = PoolingSystem::GetObject(ball);
    GameObject* second = PoolingSystem::GetObject(ball);
    GameObject* third = PoolingSystem::GetObject(ball);
    // Returned in the order second, third, first, which differs from both the creation order and
    // its reverse, so only a first-in, first-out queue passes.
    PoolingSystem::Pool(second);
    PoolingSystem::Pool(third);
    PoolingSystem::Pool(first);

    EXPECT_EQ(PoolingSystem::GetObject(ball), second);
    EXPECT_EQ(PoolingSystem::GetObject(ball), third);
    EXPECT_EQ(PoolingSystem::GetObject(ball), first);
}

TEST_F(Pooling, TimedPoolReturnsTheCopyAfterItsPoolTime) {
    GameObject* confetti = Template("Confetti");
    Init(MakePool(confetti, 1, 2.0f));
    // Half a second passes before the take. Were the timer started at Init, the copy would go back
    // 90 frames into the next wait instead of after 120.
    Wait(30);
    GameObject* copy = PoolingSystem::GetObject(confetti);
    ASSERT_TRUE(copy->activeSelf());

    Wait(119);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(PoolingSystem::InUseCount("Confetti"), 1);
    Wait(1);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(PoolingSystem::IdleCount("Confetti"), 1);
    EXPECT_EQ(PoolingSystem::InUseCount("Confetti"), 0);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

// A timed return is for one hand-out only: once the copy came back by other means it must
// neither complain nor take the copy from whoever holds it next.
TEST_F(Pooling, LateTimedReturnLeavesACopyThatCameBackSooner) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> bringBack;
    };
    const std::vector<Case> cases = {
        {"returned by hand", [](GameObject* copy) { PoolingSystem::Pool(copy); }},
        {"returned by Clear", [](GameObject*) { PoolingSystem::Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate name per case keeps the counts apart, since the pool of the earlier case is
        // still registered.
        GameObject* confetti = Template(std::string("Confetti ") + c.name);
        // Capacity 1 forces the second take to reuse the same copy, and the surviving pool keeps
        // that copy through Clear.
        Init(MakePool(confetti, 1, 2.0f, true));
        GameObject* copy = PoolingSystem::GetObject(confetti);
        Wait(60);
        c.bringBack(copy);
        ASSERT_FALSE(copy->activeSelf());

        ASSERT_EQ(PoolingSystem::GetObject(confetti), copy);
        // Taken at frame 0 and again at frame 60, the copy has timers due at frames 120 and 180.
        // This wait ends at 120, where only the second hand-out may still count.
        Wait(60);  // the first hand-out's timer is due now
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(PoolingSystem::InUseCount(confetti->name()), 1);
        Wait(60);  // and the second one's
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(PoolingSystem::IdleCount(confetti->name()), 1);
        EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
    }
}

TEST_F(Pooling, TimedReturnAfterClearDoesNothing) {
    GameObject* confetti = Template("Confetti");
    Init(MakePool(confetti, 1, 2.0f, true));
    GameObject* copy = PoolingSystem::GetObject(confetti);
    PoolingSystem::Clear();
    // Runs well past the due time at frame 120, so a leftover timer would have fired and shown up
    // as a log line or a wrong count.
    Wait(180);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(PoolingSystem::IdleCount("Confetti"), 1);
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

TEST_F(Pooling, ClearAtAReloadKeepsOnlySurvivingPools) {
    world.LoadSceneNow(0);
    GameObject* ball = Template("Ball");
    GameObject* effect = Template("Effect");
    Pool& balls = MakePool(ball, 3, 0.0f, true);
    Pool& effects = MakePool(effect, 2);
    PoolingSystem::Init({&balls, &effects}, 0);

    GameObject* flask = GameObject::Create("Flask");
    GameObject* held = PoolingSystem::GetObject(ball);
    // Parenting the copy to a scene object would take it down with that object at the reload
    // unless Clear detaches it first.
    held->transform()->SetParent(flask->transform());
    PoolingSystem::GetObject(ball);
    // Held weakly because the reload destroys this copy, and a raw pointer could not be tested
    // afterwards.
    Weak<GameObject> oldEffect = PoolingSystem::GetObject(effect);

    world.LoadScene(0);
    // Clear runs while the load is still pending, so surviving copies are detached and idle before
    // the scene goes. Two balls in use plus one idle give 3 idle.
    PoolingSystem::Clear();

    EXPECT_EQ(PoolingSystem::IdleCount("Ball"), 3);
    EXPECT_EQ(PoolingSystem::InUseCount("Ball"), 0);
    EXPECT_FALSE(PoolingSystem::HasPool("Effect"));
    Wait(1);  // the reload happens after the frame

    EXPECT_FALSE(oldEffect);
    EXPECT_EQ(Copies("Effect"), 0);
    ASSERT_EQ(Copies("Ball"), 3);
    for (const auto& object : world.objects()) {
        if (object->name() == "Ball") {
            EXPECT_FALSE(object->activeSelf());
            EXPECT_EQ(object->transform()->parent(), nullptr);
        }
    }

    // Registering the surviving pool again must adopt its 3 copies rather than add 3 more, while
    // the dropped pool is filled afresh with 2.
    PoolingSystem::Init({&balls, &effects}, 0);
    EXPECT_EQ(Copies("Ball"), 3);
    EXPECT_EQ(PoolingSystem::IdleCount("Ball"), 3);
    EXPECT_EQ(PoolingSystem::IdleCount("Effect"), 2);
    EXPECT_EQ(Copies("Effect"), 2);
}

// A scene loaded without Clear takes the copies of a pool that does not survive with it; the
// pool must make new ones instead of handing out the dead.
TEST_F(Pooling, CopiesThatWentWithTheirSceneAreNeverHandedOut) {
    world.LoadSceneNow(0);
    GameObject* ball = Template("Ball");
    Init(MakePool(ball, 2));
    world.LoadSceneNow(0);
    ASSERT_EQ(Copies("Ball"), 0);

    // Both idle entries died with the scene. The request passes over them and makes a single copy,
    // not a full refill, hence the count of 1.
    GameObject* copy = PoolingSystem::GetObject(ball);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(Copies("Ball"), 1);
}

TEST_F(Pooling, ProgrammingErrorsWriteOneLineAndHandOutNothing) {
    GameObject* ball = Template("Ball");
    Pool& pool = MakePool(ball, 1);
    // Caches Shell but not Tint, which sets up the case of a class that is not cached.
    pool.SetCachedComponents({ball->GetComponent<Shell>()});
    Init(pool);
    GameObject* rock = Template("Rock");
    // Shares the name of the pooled copies without being one, so a return check based on the name
    // alone would wrongly accept it.
    GameObject* stray = GameObject::Create("Ball");
    GameObject* idle = PoolingSystem::GetObject(ball);
    PoolingSystem::Pool(idle);

    struct Case {
        const char* name;
        std::function<bool()> act;  // true when nothing was handed out or changed
        const char* message;
    };
    const std::vector<Case> cases = {
        {"take from a template without a pool",
         [&] { return PoolingSystem::GetObject(rock) == nullptr; }, "No pool for \"Rock\""},
        {"components from a template without a pool",
         [&] {
             // Starts non-null, so finding null afterwards proves that the failed call cleared the
             // pointer.
             Shell* shell = ball->GetComponent<Shell>();
             PoolingSystem::GetComponent(rock, shell);
             return shell == nullptr;
         },
         "No pool for \"Rock\""},
        {"component class not cached",
         [&] {
             // Shell is cached and Tint is not. One missing class fails the whole request: both
             // pointers become null and the copy stays idle.
             Shell* shell = ball->GetComponent<Shell>();
             Tint* tint = ball->GetComponent<Tint>();
             PoolingSystem::GetComponent(ball, shell, tint);
             return shell == nullptr && tint == nullptr && PoolingSystem::IdleCount("Ball") == 1;
         },
         "The pool \"Ball\" caches no component of class"},
        {"return an object that is not a copy",
         [&] {
             PoolingSystem::Pool(stray);
             return stray->activeSelf() && PoolingSystem::IdleCount("Ball") == 1;
         },
         "Cannot return \"Ball\" to its pool: it is not in use"},
        {"return an idle copy",
         [&] {
             PoolingSystem::Pool(idle);
             return PoolingSystem::IdleCount("Ball") == 1;
         },
         "Cannot return \"Ball\" to its pool: it is not in use"},
        {"timed return of an idle copy",
         [&] {
             PoolingSystem::Pool(idle, 0.5f);
             // Waits one second, past the half-second delay, so that an error raised either at the
             // call or when due is counted, and a second one would be noticed.
             Wait(60);
             return PoolingSystem::IdleCount("Ball") == 1;
         },
         "Cannot return \"Ball\" to its pool: it is not in use"},
        {"return null",
         [&] {
             PoolingSystem::Pool(nullptr);
             return true;
         },
         "Cannot return a null object to a pool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one pool and one log, so lines are cleared per case, and each case must
        // leave the pool with nothing in use for the next.
        log.sink().lines.clear();
        EXPECT_TRUE(c.act());
        EXPECT_EQ(PoolingSystem::InUseCount("Ball"), 0);
        ASSERT_EQ(log.sink().lines.size(), 1u);
        EXPECT_EQ(log.sink().lines[0].level, LogLevel::Error);
        EXPECT_THAT(log.sink().lines[0].message, HasSubstr(c.message));
    }
}

TEST_F(Pooling, WithPoolingOffNoPoolIsMade) {
    GameObject* ball = Template("Ball");
    PoolingConfig config("Pooling");
    config.pools = {&MakePool(ball, 2)};
    auto* installer =
        GameObject::Create("Bootstrap")->AddComponent<Zolvan::Pooling::PoolInstaller>();
    // Set before Init, because the switch is what keeps the installer from making the pool that
    // the config still lists.
    installer->usePooling = false;
    installer->config = &config;
    installer->Init();

    EXPECT_FALSE(PoolingSystem::HasPool("Ball"));
    EXPECT_EQ(Copies("Ball"), 0);
    EXPECT_EQ(PoolingSystem::GetObject(ball), nullptr);
    EXPECT_TRUE(log.sink().Contains(
        LogLevel::Error,
        "No pool for \"Ball\": it is not in the pooling config, or pooling is off"));
}

}  // namespace
