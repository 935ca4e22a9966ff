#pragma once
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"

// A daily puzzle solved, over the board: the moves against the proven fewest, the streak of days,
// Share (a short result to pass on, nothing of the board) and the way back to the levels. The
// daily pays nothing, so no reward screen follows it.
class DailyUIScreen : public Zolvan::UIScreen {
public:
    void Subscribe() override;
    void Open() override;

    // Back to the levels: the daily is left and the player's own level starts.
    static void BackToLevels();

    // Set with the scene.
    engine::Text* title = nullptr;
    engine::Text* movesText = nullptr;
    engine::Text* streakText = nullptr;
    // Says the result is on the clipboard, once Share is pressed.
    engine::Text* sharedText = nullptr;
    engine::Button* shareButton = nullptr;
    engine::Button* backButton = nullptr;
};
