#pragma once
#include "engine/tasks/Task.hpp"
#include "framework/GameData.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// The HUD's way to the daily puzzle and back. From a level on, the button at the end of the dock's
// row opens the day's board (made first, behind a "preparing" card, when it is not made yet);
// during a daily the same place leads back to the player's own level. Either way the scene starts
// again, on the daily's board or the level's; nothing of the player's progress changes.
class DailySystem : public Zolvan::GameSystemWithScreen<GameUIScreen>, public Zolvan::IIniting {
public:
    void OnInit() override;

    // The ball moves on the board's history: what a solve took, undone moves left out.
    static int MovesMade(const Zolvan::GameData& game);

    // The first level (0-based) that offers the daily: the first with the hint, once the
    // tutorial levels are behind.
    static constexpr int kFromLevel = 2;

private:
    void Open();
    engine::Task PrepareTask();
};
