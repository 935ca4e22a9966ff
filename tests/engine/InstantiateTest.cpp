/*
 * Checks how Instantiate copies a tree of objects with its components, transforms and inner links.
 * SetUp builds a template with one child, and the tests copy it, then compare the copy with the
 * source and read which hooks the probes recorded. Copied probes write to the same vector under
 * the same tags as their sources, so tests clear calls to tell one step from the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tests/engine/Probe.hpp"

namespace {

using engine::GameObject;
using enginetest::Probe;
using testing::ElementsAre;
using testing::IsEmpty;

// A ball colour plus a link to a component elsewhere in its own tree.
class Tint : public engine::Cloneable<Tint> {
public:
    // A plain value needs no step in OnCloned. The partner refers to another component, so
    // OnCloned translates it through the map to that component's copy.
    int colour = 0;
    engine::Weak<Tint> partner;
    void OnCloned(const engine::CloneMap& map) override { partner = map.Remap(partner.Get()); }
};

// Derives from Component directly and not through Cloneable, so Instantiate has no way to copy it.
class Plain : public engine::Component {};

class Instantiate : public testing::Test {
protected:
    // Flask (Tint 1, Probe) -> Ball (inactive, Tint 2) ; the flask's tint links the ball's.
    void SetUp() override {
        // The child below is made with the ordinary Create, yet counts as a template too because
        // it hangs under this one.
        flask = GameObject::CreateTemplate("Flask");
        flask->transform()->SetLocalPosition({1, 2, 3});
        Tint* flaskTint = flask->AddComponent<Tint>();
        flaskTint->colour = 1;
        flask->AddComponent<Probe>(&calls, "flask");
        ball = GameObject::Create("Ball", flask->transform());
        ball->SetActive(false);
        ball->transform()->SetLocalPosition({0, 0.5f, 0});
        ball->transform()->SetLocalScale({2, 2, 2});
        Tint* ballTint = ball->AddComponent<Tint>();
        ballTint->colour = 2;
        ball->AddComponent<Probe>(&calls, "ball");
        // Set last, since it needs both tints to exist. It points down the tree, from the parent's
        // component to one in the child.
        flaskTint->partner = ballTint;
    }

    std::vector<std::string> calls;  // outlives the world, whose end still calls the probes
    engine::World world;
    GameObject* flask = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(Instantiate, CopiesTheWholeTree) {
    GameObject* copy = engine::Instantiate(flask);
    ASSERT_NE(copy, flask);
    // Only the root of the copy gets the suffix; the child keeps its name.
    EXPECT_EQ(copy->name(), "Flask(Clone)");
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(copy->transform()->childCount(), 1);

    GameObject* copiedBall = copy->transform()->GetChild(0)->gameObject();
    EXPECT_NE(copiedBall, ball);
    EXPECT_EQ(copiedBall->name(), "Ball");
    EXPECT_FALSE(copiedBall->activeSelf());
    EXPECT_EQ(copiedBall->transform()->localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(copiedBall->transform()->localScale(), glm::vec3(2));
    // The child's local (0, 0.5, 0) is added to the root's (1, 2, 3). Its own scale of 2 doesn't
    // move it; it would affect only what lies under it.
    EXPECT_EQ(copiedBall->transform()->position(), glm::vec3(1, 2.5f, 3));

    Tint* copiedTint = copy->GetComponent<Tint>();
    ASSERT_NE(copiedTint, nullptr);
    EXPECT_EQ(copiedTint->colour, 1);
    EXPECT_EQ(copiedTint->gameObject(), copy);
    // Comparing with the copied ball is what proves the remapping: a link carried over unchanged
    // would still lead to the template's ball.
    EXPECT_EQ(copiedTint->partner.Get(), copiedBall->GetComponent<Tint>());
    EXPECT_EQ(copiedBall->GetComponent<Tint>()->colour, 2);
    // The template itself is untouched.
    EXPECT_EQ(flask->GetComponent<Tint>()->partner.Get(), ball->GetComponent<Tint>());
    EXPECT_EQ(flask->name(), "Flask");
}

TEST_F(Instantiate, TemplatesNeverWakeAndStayOutOfTheScene) {
    world.Tick(1.0f / 60);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_TRUE(ball->isTemplate());
    EXPECT_FALSE(flask->activeInHierarchy());
    EXPECT_TRUE(world.objects().empty());
    // Passing true doesn't bring templates into the search either.
    EXPECT_TRUE(world.FindObjectsOfType<Tint>(true).empty());
    ball->SetActive(true);
    // Neither activating a part of a template nor destroying the template has an effect: it stays
    // usable and no hook runs.
    engine::Destroy(flask);
    EXPECT_FALSE(flask->IsDestroyed());
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Instantiate, CopyWakesAfterRemappingAndOnlyWhereActive) {
    GameObject* copy = engine::Instantiate(flask);
    // The copy is awake by the time Instantiate returns. Its ball has taken over the inactive flag
    // and so waits for the SetActive below.
    EXPECT_THAT(calls, ElementsAre("flask.Awake", "flask.OnEnable"));
    calls.clear();
    copy->transform()->GetChild(0)->gameObject()->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("ball.Awake", "ball.OnEnable"));
    // The copy's two tints; counting the template's as well would give 4.
    EXPECT_EQ(world.FindObjectsOfType<Tint>().size(), 2u);
}

TEST_F(Instantiate, UnderAParentKeepsTheTemplatesLocalValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    GameObject* copy = engine::Instantiate(flask, parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The template's local (1, 2, 3) is kept and read relative to the parent at (10, 0, 0), which
    // gives (11, 2, 3).
    EXPECT_EQ(copy->transform()->position(), glm::vec3(11, 2, 3));
}

TEST_F(Instantiate, ComponentWithoutCloneIsReportedAndLeftOut) {
    engine::ScopedLogRecorder log;
    // Added to the template before the copy is made, next to a Tint that can be copied, to show
    // that one failing component doesn't stop the others.
    ball->AddComponent<Plain>();
    GameObject* copy = engine::Instantiate(flask);
    GameObject* copiedBall = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copiedBall->GetComponent<Plain>(), nullptr);
    EXPECT_NE(copiedBall->GetComponent<Tint>(), nullptr);
    // Stops the test when nothing was logged, because back() on an empty list is undefined.
    ASSERT_EQ(log.sink().Count(engine::LogLevel::Error), 1);
    const std::string& line = log.sink().lines.back().message;
    EXPECT_NE(line.find("Plain"), std::string::npos) << line;
    EXPECT_NE(line.find("Ball"), std::string::npos) << line;
}

TEST_F(Instantiate, LiveObjectCanBeCopiedToo) {
    GameObject* live = engine::Instantiate(flask);
    calls.clear();
    // The source is now a live copy, so the link has to be remapped from that tree to the new one,
    // and the suffix is appended a second time.
    GameObject* second = engine::Instantiate(live);
    EXPECT_EQ(second->name(), "Flask(Clone)(Clone)");
    EXPECT_THAT(calls, ElementsAre("flask.Awake", "flask.OnEnable"));
    EXPECT_EQ(second->GetComponent<Tint>()->partner.Get(),
              second->transform()->GetChild(0)->gameObject()->GetComponent<Tint>());
}

}  // namespace
