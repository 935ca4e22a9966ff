#pragma once
#include <map>

#include "engine/core/GameObject.hpp"
#include "framework/GameSystem.hpp"

// Creates one ball per character of the level and stacks them into their flasks.
class BallsCreatingSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override;
    void HandleChars();
    void CreateBalls();

    // Set with the scene.
    engine::GameObject* template_ = nullptr;

private:
    // Colour slot of each character, by first appearance.
    std::map<char, int> indexes;
};
