#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/levels/SolveResult.hpp"

// Finds the fewest ball moves that solve a level, or proves there is none, by A* over board
// states. Boards that differ only in the order of their flasks are one state, and the heuristic
// counts balls that must move at least once, so the first solution found is a shortest one.
// Keep one solver for many levels: its tables are reused instead of reallocated.
class LevelSolver {
public:
    static constexpr int kMaxFlasks = 16;
    static constexpr int kMaxColours = 15;

    explicit LevelSolver(size_t maxStates = 4'000'000) : maxStates_(maxStates) {}

    SolveResult Solve(const std::vector<std::string>& puzzles);

private:
    // A flask is four 4-bit colours (0 = no ball), bottom ball in the lowest bits.
    using State = std::array<uint16_t, kMaxFlasks>;

    struct Node {
        State state;
        uint32_t parent;
        uint16_t g;
        uint8_t h;
    };

    void Reset();
    void Canonicalize(State& state) const;
    int Heuristic(const State& state) const;
    uint32_t Find(const State& state, uint64_t hash) const;
    void Insert(uint32_t node, uint64_t hash);
    void Grow();
    void Push(uint32_t node);
    void Expand(uint32_t node);
    std::vector<LevelMove> Replay(uint32_t goal, const State& start) const;

    size_t maxStates_;
    int flasks_ = 0;
    std::vector<Node> nodes_;
    std::vector<uint32_t> table_;                 // node index + 1, 0 for a free slot
    std::vector<std::vector<uint32_t>> buckets_;  // open nodes by f = g + h, newest last
    size_t lowestBucket_ = 0;
};
