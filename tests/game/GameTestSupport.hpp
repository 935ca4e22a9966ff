#pragma once
// Small pieces for testing the game's components and systems without the whole scene.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "framework/GameConfig.hpp"
#include "framework/GameData.hpp"
#include "framework/InjectionTable.hpp"
#include "framework/PlayerData.hpp"
#include "game/components/BallComponent.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"

namespace gametest {

constexpr float kFrame = 1.0f / 60.0f;

// Runs frames until `seconds` of game time have passed.
inline void Wait(engine::World& world, double seconds) {
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        world.Tick(kFrame);
    }
}

// Hands the records to a system the way the Bootstrap does.
template <class System>
void Inject(System* system, std::vector<Zolvan::Injectable*> objects) {
    Zolvan::InjectionTable table;
    system->RegisterInjections(table);
    table.Offer(objects);
}

// A flask with an animator, as the template makes it, at the given position.
inline FlaskComponent* MakeFlask(glm::vec3 position = {0, 0, 0}, int capacity = 4) {
    auto* object = engine::GameObject::Create("Flask");
    object->transform()->SetPosition(position);
    // As the template: the local third axis points up.
    object->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddBool("Jump");
    animator->AddBool("Dance");
    animator->AddFloat("Blend");
    animator->AddBool("Shake");
    animator->AddFloat("ShakeSize");
    auto* flask = object->AddComponent<FlaskComponent>();
    flask->Setup(capacity);
    return flask;
}

inline BallComponent* MakeBall(int index) {
    auto* ball = engine::GameObject::Create("Ball")->AddComponent<BallComponent>();
    ball->Setup(index);
    return ball;
}

// Fills a flask from a level string ("aab": two of colour 0 under one of colour 1), each ball
// resting in its slot.
inline void Fill(FlaskComponent* flask, const std::string& balls) {
    std::vector<BallComponent*> stack;
    glm::vec3 origin = flask->transform()->position();
    for (char c : balls) {
        BallComponent* ball = MakeBall(c - 'a');
        ball->transform()->SetPosition(
            origin + glm::vec3(0, flask->SlotHeight(static_cast<int>(stack.size())), 0));
        stack.push_back(ball);
    }
    flask->SetupBalls(stack);
}

// The names of the catalogue's levels, in its order.
inline std::vector<std::string> NamesOf(const Zolvan::GameConfig& config) {
    std::vector<std::string> names;
    for (const LevelConfig* level : config.Levels()) {
        names.push_back(level->name());
    }
    return names;
}

}  // namespace gametest
