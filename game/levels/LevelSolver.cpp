#include "game/levels/LevelSolver.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "game/levels/LevelRules.hpp"

namespace {

constexpr int kCapacity = LevelRules::kFlaskCapacity;

int Count(uint16_t flask) {
    return (flask != 0) + ((flask >> 4) != 0) + ((flask >> 8) != 0) + ((flask >> 12) != 0);
}

int Ball(uint16_t flask, int slot) {
    return (flask >> (4 * slot)) & 0xF;
}

int Top(uint16_t flask) {
    return Ball(flask, Count(flask) - 1);
}

bool IsComplete(uint16_t flask) {
    int bottom = flask & 0xF;
    return bottom != 0 && flask == bottom * 0x1111;
}

uint64_t Hash(const void* data) {
    uint64_t words[4];
    std::memcpy(words, data, sizeof(words));
    uint64_t hash = 0x9E3779B97F4A7C15ULL;
    for (uint64_t word : words) {
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
    }
    return hash;
}

}  // namespace

SolveResult LevelSolver::Solve(const std::vector<std::string>& puzzles) {
    auto started = std::chrono::steady_clock::now();
    SolveResult result;
    auto finish = [&](SolveResult::Status status) {
        result.status = status;
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        return result;
    };

    auto colours = LevelRules::CountColours(puzzles);
    bool fourOfEach = std::all_of(colours.begin(), colours.end(),
                                  [](const auto& colour) { return colour.count == kCapacity; });
    bool fits = std::all_of(puzzles.begin(), puzzles.end(), [](const std::string& flask) {
        return flask.size() <= static_cast<size_t>(kCapacity);
    });
    if (!fits || !fourOfEach || puzzles.size() > static_cast<size_t>(kMaxFlasks) ||
        colours.size() > static_cast<size_t>(kMaxColours)) {
        return finish(SolveResult::Status::Invalid);
    }

    State start{};
    for (size_t i = 0; i < puzzles.size(); ++i) {
        for (size_t slot = 0; slot < puzzles[i].size(); ++slot) {
            auto id = std::find_if(
                          colours.begin(), colours.end(),
                          [&](const auto& colour) { return colour.colour == puzzles[i][slot]; }) -
                      colours.begin() + 1;
            start[i] |= static_cast<uint16_t>(id << (4 * slot));
        }
    }

    Reset();
    flasks_ = static_cast<int>(puzzles.size());
    State root = start;
    Canonicalize(root);
    nodes_.push_back({root, 0, 0, static_cast<uint8_t>(Heuristic(root))});
    Insert(0, Hash(root.data()));
    Push(0);

    while (lowestBucket_ < buckets_.size()) {
        auto& bucket = buckets_[lowestBucket_];
        if (bucket.empty()) {
            ++lowestBucket_;
            continue;
        }
        uint32_t node = bucket.back();
        bucket.pop_back();
        const Node& current = nodes_[node];
        if (current.g + current.h != lowestBucket_) {
            continue;  // reached again by a shorter path and queued anew
        }
        if (current.h == 0) {
            result.moves = current.g;
            result.solution = Replay(node, start);
            result.statesSearched = nodes_.size();
            return finish(SolveResult::Status::Solvable);
        }
        if (nodes_.size() >= maxStates_) {
            result.statesSearched = nodes_.size();
            return finish(SolveResult::Status::GaveUp);
        }
        Expand(node);
    }
    result.statesSearched = nodes_.size();
    return finish(SolveResult::Status::Unsolvable);
}

void LevelSolver::Reset() {
    nodes_.clear();
    std::fill(table_.begin(), table_.end(), 0);
    if (table_.empty()) {
        table_.resize(1 << 16);
    }
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
    lowestBucket_ = 0;
}

void LevelSolver::Canonicalize(State& state) const {
    for (int i = 1; i < flasks_; ++i) {
        uint16_t value = state[i];
        int j = i - 1;
        while (j >= 0 && state[j] > value) {
            state[j + 1] = state[j];
            --j;
        }
        state[j + 1] = value;
    }
}

// Every ball resting on a ball of another colour must move at least once, and so must every
// ball of a colour's single-colour bottom stacks except the tallest one, since all four balls of
// a colour end in one flask. Each move changes the count by at most one, so the estimate never
// overshoots and never drops faster than the moves made.
int LevelSolver::Heuristic(const State& state) const {
    int sum[kMaxColours + 1] = {};
    int tallest[kMaxColours + 1] = {};
    int mustMove = 0;
    for (int i = 0; i < flasks_; ++i) {
        uint16_t flask = state[i];
        int count = Count(flask);
        if (count == 0) {
            continue;
        }
        int bottom = Ball(flask, 0);
        int run = 1;
        while (run < count && Ball(flask, run) == bottom) {
            ++run;
        }
        mustMove += count - run;
        sum[bottom] += run;
        tallest[bottom] = std::max(tallest[bottom], run);
    }
    for (int colour = 1; colour <= kMaxColours; ++colour) {
        mustMove += sum[colour] - tallest[colour];
    }
    return mustMove;
}

uint32_t LevelSolver::Find(const State& state, uint64_t hash) const {
    size_t mask = table_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        uint32_t entry = table_[slot];
        if (entry == 0 || nodes_[entry - 1].state == state) {
            return entry;
        }
    }
}

void LevelSolver::Insert(uint32_t node, uint64_t hash) {
    if ((nodes_.size() + 1) * 2 > table_.size()) {
        Grow();
    }
    size_t mask = table_.size() - 1;
    size_t slot = hash & mask;
    while (table_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    table_[slot] = node + 1;
}

void LevelSolver::Grow() {
    table_.assign(table_.size() * 2, 0);
    size_t mask = table_.size() - 1;
    for (uint32_t node = 0; node + 1 < nodes_.size(); ++node) {
        size_t slot = Hash(nodes_[node].state.data()) & mask;
        while (table_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        table_[slot] = node + 1;
    }
}

void LevelSolver::Push(uint32_t node) {
    size_t f = nodes_[node].g + nodes_[node].h;
    if (f >= buckets_.size()) {
        buckets_.resize(f + 1);
    }
    buckets_[f].push_back(node);
    lowestBucket_ = std::min(lowestBucket_, f);
}

// Moves that only lead to a board already reachable another way are left out: lifting a ball
// off a complete flask (its colour is done, and undoing it costs moves), moving a lone ball into
// an empty flask (the same board with two flasks swapped), and choosing between flasks that hold
// exactly the same balls (the boards are equal up to flask order).
void LevelSolver::Expand(uint32_t node) {
    const State state = nodes_[node].state;
    const uint16_t g = nodes_[node].g + 1;
    for (int from = 0; from < flasks_; ++from) {
        uint16_t source = state[from];
        int sourceCount = Count(source);
        if (sourceCount == 0 || IsComplete(source) || (from > 0 && state[from - 1] == source)) {
            continue;
        }
        int ball = Top(source);
        bool triedEmpty = false;
        for (int to = 0; to < flasks_; ++to) {
            uint16_t target = state[to];
            if (to == from) {
                continue;
            }
            int earlier = to - 1 == from ? to - 2 : to - 1;
            if (earlier >= 0 && state[earlier] == target) {
                continue;
            }
            int targetCount = Count(target);
            if (targetCount == 0) {
                if (triedEmpty || sourceCount == 1) {
                    continue;
                }
                triedEmpty = true;
            } else if (targetCount == kCapacity || Top(target) != ball) {
                continue;
            }
            State next = state;
            next[from] = static_cast<uint16_t>(source & ~(0xF << (4 * (sourceCount - 1))));
            next[to] = static_cast<uint16_t>(target | (ball << (4 * targetCount)));
            Canonicalize(next);
            uint64_t hash = Hash(next.data());
            uint32_t found = Find(next, hash);
            if (found == 0) {
                auto child = static_cast<uint32_t>(nodes_.size());
                nodes_.push_back({next, node, g, static_cast<uint8_t>(Heuristic(next))});
                Insert(child, hash);
                Push(child);
            } else if (nodes_[found - 1].g > g) {
                nodes_[found - 1].g = g;
                nodes_[found - 1].parent = node;
                Push(found - 1);
            }
        }
    }
}

std::vector<LevelMove> LevelSolver::Replay(uint32_t goal, const State& start) const {
    std::vector<uint32_t> path;
    for (uint32_t node = goal; node != 0; node = nodes_[node].parent) {
        path.push_back(node);
    }
    std::vector<LevelMove> moves;
    State board = start;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        const State& wanted = nodes_[*step].state;
        bool found = false;
        for (int from = 0; from < flasks_ && !found; ++from) {
            int sourceCount = Count(board[from]);
            for (int to = 0; to < flasks_ && !found && sourceCount > 0; ++to) {
                int targetCount = Count(board[to]);
                if (to == from || targetCount == kCapacity ||
                    (targetCount > 0 && Top(board[to]) != Top(board[from]))) {
                    continue;
                }
                State next = board;
                int ball = Top(board[from]);
                next[from] = static_cast<uint16_t>(board[from] & ~(0xF << (4 * (sourceCount - 1))));
                next[to] = static_cast<uint16_t>(board[to] | (ball << (4 * targetCount)));
                State sorted = next;
                Canonicalize(sorted);
                if (sorted == wanted) {
                    moves.push_back({from, to});
                    board = next;
                    found = true;
                }
            }
        }
    }
    return moves;
}
