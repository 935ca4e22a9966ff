#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/levels/Board.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/SolveResult.hpp"

// Finds the fewest ball moves that solve a level, or proves there is none, by A* over board
// states, within a budget of states; past it, a weighted search looks for a good solution instead
// and the result says it is not proven shortest.
//
// What keeps the search small: boards that differ only in the order of their flasks are one
// state; flasks holding the same balls are tried once; moves that can only lead to a board no
// better than another move's are left out (see Expand); and the estimate of the moves still
// needed counts every ball that must move, twice for a ball that sits in its colour's future
// flask above a ball of another colour. The estimate never overshoots and never drops by more
// than one a move, so the first solution A* reaches is a shortest one.
//
// Keep one solver for many levels: its tables are reused instead of reallocated.
class LevelSolver {
public:
    // Every board play can show, with a word to spare for a round size.
    static constexpr int kMaxFlasks = 20;
    static constexpr int kMaxColours = 15;
    static_assert(kMaxFlasks >= LevelRules::kMaxFlasks + LevelRules::kMaxBonusFlasks);

    // About 200 to 300 ns a state on a desktop core: the defaults answer within 100 ms.
    struct Limits {
        // States the exact search may hold before it stops trying to prove the optimum.
        size_t exactStates = 220'000;
        // States the weighted search may then hold while it looks for any good solution.
        size_t fallbackStates = 30'000;
    };

    LevelSolver() : LevelSolver(Limits{}) {}
    explicit LevelSolver(Limits limits) : limits_(limits) {}

    SolveResult Solve(const Board& board);

    // The search's lower bound on the moves that solve the level; -1 for a level it cannot read.
    int Estimate(const Board& board);

    // A flask is a PackedFlask word; flasks past the level's own stay 0.
    using State = std::array<uint16_t, kMaxFlasks>;

private:
    // Moves a board can offer: every source onto every other flask, at most.
    static constexpr int kMaxChildren = kMaxFlasks * (kMaxFlasks - 1);

    struct Node {
        State state;
        uint32_t parent;
        uint16_t g;
        uint8_t h;
    };

    struct Slot {
        uint32_t hash;
        uint32_t node;  // node index + 1; 0 for a free slot
    };

    enum class Outcome { Found, Exhausted, OutOfStates };

    // Reads the level into `start` (flasks in level order); false for a level it cannot read.
    bool Read(const Board& board, State& start);

    Outcome Search(int weight, size_t budget);
    void Reset(const State& root);
    void Canonicalize(State& state) const;
    void Resort(State& state, size_t from, size_t to) const;
    int Heuristic(const State& state) const;
    void Visit(const State& next, uint32_t hash, uint32_t parent, int g);
    void Insert(uint32_t node, uint32_t hash);
    void Grow();
    void Open(uint32_t node);
    void Expand(uint32_t node);
    std::vector<LevelMove> Replay(uint32_t goal, const State& start) const;

    Limits limits_;
    size_t flasks_ = 0;
    int colours_ = 0;
    int weight_ = 1;
    std::vector<Node> nodes_;
    std::vector<Slot> table_;
    // Open nodes by key (g + weight * h), then by h, so that among equals the deepest comes
    // first; newest last.
    std::vector<std::vector<uint32_t>> open_;
    size_t lowestOpen_ = 0;
    uint32_t goal_ = 0;
};
