#include "game/systems/DeadEndSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "framework/Bootstrap.hpp"
#include "game/components/LiveBoard.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/Announcer.hpp"
#include "game/systems/LevelFinishingSystem.hpp"
#include "sdk/analytics/Analytics.hpp"

void DeadEndSystem::OnInit() {
    position.clear();
    noticed.clear();
    stuck = false;
    judged = false;
    screen->ShowDeadEnd(false);
}

void DeadEndSystem::OnRun() {
    if (auto* finishing = Zolvan::Bootstrap::GetSystem<LevelFinishingSystem>();
        finishing && finishing->Won()) {
        stuck = false;
        screen->ShowDeadEnd(false);
        return;
    }
    if (screen->deadEndNotice && screen->deadEndNotice->activeSelf()) {
        // An undo takes back a whole move: with none made, the notice offers none.
        screen->OfferDeadEndWays(game->moveCommands.size() >= 2);
    }
    // Every change of the board moves its history or adds a flask, and plays out while the board
    // is busy: a still board judged at the same marks is the board judged.
    if (game->BoardBusy() || (judged && judgedHistory == game->moveCommands.size() &&
                              judgedFlasks == game->flasks.size())) {
        return;
    }
    judged = true;
    judgedHistory = game->moveCommands.size();
    judgedFlasks = game->flasks.size();
    Judge();
}

void DeadEndSystem::Judge() {
    Board board = LiveBoard::Of(game->flasks);
    if (board == position) {
        return;  // a ball lifted or put back: the same position
    }
    position = std::move(board);
    // A level whose start is proven winnable (every shipped one is) starts with no search, which
    // would cost the start-up frames milliseconds on a large board to learn what is known. The
    // board is its start while nothing has been played and no flask added (an undo back to it
    // counts); its colours are the skin's, not the level's letters, so it is not compared.
    const LevelConfig* level = game->levelConfig;
    const bool provenStart = level && game->moveCommands.empty() &&
                             game->flasks.size() == level->Puzzles().size() &&
                             level->ProvenWinnable();
    stuck = !provenStart && finder.IsLost(position);
    const bool told = stuck && !noticed.insert(position).second;
    // The notice points at the HUD's buttons; the tutorial levels, which hide them, go without.
    engine::Button* restart = screen->RestartButton();
    const bool buttons = restart && restart->gameObject()->activeSelf();
    screen->ShowDeadEnd(stuck && !told && buttons);
    if (stuck && !told && buttons) {
        Announcer::Say(game::PlayerText(
            "announce.deadEnd",
            "No way out from here. Undo a move, restart the level or add a flask."));
    }
    screen->OfferDeadEndWays(game->moveCommands.size() >= 2);
    if (stuck && !told) {
        sdk::Analytics::Instance().Report("stuck", {{"level", player->level + 1}});
        sdk::Analytics::Instance().Flush();
    }
}
