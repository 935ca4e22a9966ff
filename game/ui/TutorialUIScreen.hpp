#pragma once
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/UIScreen.hpp"

// The tutorial overlay: one panel per tutorial level, and the first panel's hints.
class TutorialUIScreen : public Zolvan::UIScreen {
public:
    // Shows panel `level`; with a step other than -1 also shows only hint `step`.
    void Hint(int level, int step);
    // Shows none of the first panel's hints.
    void HideHints();

    // Set with the scene.
    // Where the panels stand: the dock's place along the bottom of the screen.
    engine::RectTransform* dockArea = nullptr;
    std::vector<engine::GameObject*> tutorials;
    std::vector<engine::GameObject*> advices;
};
