#pragma once
#include <set>

#include "framework/GameSystemWithScreen.hpp"
#include "game/levels/Board.hpp"
#include "game/levels/HintFinder.hpp"
#include "game/ui/GameUIScreen.hpp"

// Tells the player, gently, when the board has no way out: no legal move is left, or the solver
// proves that none of them leads to a solution. The notice points at undo, restart and +Flask
// and shows once for each such position of a level attempt; "stuck" is reported with it. A board
// the solver could not decide in time is never called lost, so no winnable board gets the notice.
// The board is judged when it is still and has changed; a level's start proven winnable is known
// not to be lost, unsearched. The verdict is this system's alone, and the hint asks the same
// finder for its move, so a hint on a searched board is ready at once.
class DeadEndSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                      public Zolvan::IIniting,
                      public Zolvan::IRunning {
public:
    void OnInit() override;
    void OnRun() override;

    // The board as it stands has no way out.
    bool Stuck() const { return stuck; }
    // The finder that judged it, which keeps the solution behind its verdict.
    HintFinder& Finder() { return finder; }

private:
    void Judge();

    HintFinder finder;
    Board position;
    std::set<Board> noticed;
    bool stuck = false;
    // What the board was judged at: its history's length and its flasks.
    bool judged = false;
    size_t judgedHistory = 0;
    size_t judgedFlasks = 0;
};
