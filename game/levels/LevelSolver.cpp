#include "game/levels/LevelSolver.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "game/levels/LevelRules.hpp"
#include "game/levels/PackedFlask.hpp"

namespace {

using namespace PackedFlask;

constexpr int kCapacity = LevelRules::kFlaskCapacity;
// Room in the open lists for every estimate: at most four moves for each of 15 colours.
constexpr size_t kEstimates = 64;
// The weight on the estimate when the exact search gives up: much faster, rarely far longer.
constexpr int kFallbackWeight = 2;

// What the search reads of a flask word, worked out once for every word: its ball count, top
// colour and whether it is of one colour, and for the estimate the fewest moves the balls of its
// bottom colour need if this flask becomes their final one. Those in the bottom run stay; the
// others of that colour must come in, and those already in this flask above another colour must
// first leave, so they move twice.
struct FlaskTable {
    struct Entry {
        uint8_t count : 3;
        uint8_t pure : 1;
        uint8_t top : 4;
        uint8_t cost;
    };
    Entry entries[1 << 16];

    FlaskTable() : entries() {
        for (uint32_t word = 1; word < (1u << 16); ++word) {
            auto flask = static_cast<uint16_t>(word);
            int count = Count(flask);
            bool gapless = true;
            for (int slot = 0; slot < count; ++slot) {
                gapless = gapless && Ball(flask, slot) != 0;
            }
            if (!gapless) {
                continue;  // balls rest on balls: no flask looks like this
            }
            int bottom = Ball(flask, 0);
            int run = 1;
            while (run < count && Ball(flask, run) == bottom) {
                ++run;
            }
            int above = 0;
            for (int slot = run; slot < count; ++slot) {
                above += Ball(flask, slot) == bottom ? 1 : 0;
            }
            Entry& entry = entries[word];
            // The masks say what the packing already holds: four balls at most, 15 colours.
            entry.count = static_cast<uint8_t>(count & 0x7);
            entry.pure = IsPure(flask) ? 1 : 0;
            entry.top = static_cast<uint8_t>(Top(flask) & 0xF);
            entry.cost = static_cast<uint8_t>(std::min(kCapacity, kCapacity - run + above));
        }
    }
};

// The open list of a node: g + weight * h, then h. Neither is ever negative.
size_t OpenKey(int g, int h, int weight) {
    return static_cast<size_t>(g + weight * h) * kEstimates + static_cast<size_t>(h);
}

const FlaskTable::Entry* Flasks() {
    static const FlaskTable table;
    return table.entries;
}

// Boards compared a word at a time, without a call out to memcmp.
bool Same(const LevelSolver::State& a, const LevelSolver::State& b) {
    uint64_t x[5];
    uint64_t y[5];
    static_assert(sizeof(x) == sizeof(a));
    std::memcpy(x, a.data(), sizeof(x));
    std::memcpy(y, b.data(), sizeof(y));
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3]) | (x[4] ^ y[4])) == 0;
}

uint32_t Hash(const void* data) {
    uint64_t words[5];
    static_assert(sizeof(words) == sizeof(uint16_t) * LevelSolver::kMaxFlasks);
    std::memcpy(words, data, sizeof(words));
    uint64_t hash = 0x9E3779B97F4A7C15ULL;
    for (uint64_t word : words) {
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
    }
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

SolveResult LevelSolver::Solve(const Board& board) {
    auto started = std::chrono::steady_clock::now();
    SolveResult result;
    auto finish = [&](SolveResult::Status status) {
        result.status = status;
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        return result;
    };

    State start{};
    if (!Read(board, start)) {
        return finish(SolveResult::Status::Invalid);
    }
    State root = start;
    Canonicalize(root);

    auto solved = [&] {
        result.solution = Replay(goal_, start);
        result.moves = static_cast<int>(result.solution.size());
        result.statesSearched += nodes_.size();
        return finish(SolveResult::Status::Solvable);
    };

    Reset(root);
    Outcome exact = Search(1, limits_.exactStates);
    if (exact == Outcome::Found) {
        result.optimal = true;
        result.lowerBound = nodes_[goal_].g;
        return solved();
    }
    if (exact == Outcome::Exhausted) {
        result.statesSearched = nodes_.size();
        return finish(SolveResult::Status::Unsolvable);
    }
    // Every board that A* left open has g + h at least this, and h never overshoots.
    result.lowerBound = static_cast<int>(lowestOpen_ / kEstimates);
    result.statesSearched = nodes_.size();

    Reset(root);
    Outcome fallback = Search(kFallbackWeight, limits_.fallbackStates);
    if (fallback == Outcome::Found) {
        result.optimal = nodes_[goal_].g == result.lowerBound;
        return solved();
    }
    result.statesSearched += nodes_.size();
    if (fallback == Outcome::Exhausted) {
        // Every board reachable was seen without a solution, in whatever order.
        result.lowerBound = -1;
        return finish(SolveResult::Status::Unsolvable);
    }
    return finish(SolveResult::Status::GaveUp);
}

bool LevelSolver::Read(const Board& board, State& start) {
    auto colours = LevelRules::CountColours(board);
    bool fourOfEach = std::all_of(colours.begin(), colours.end(),
                                  [](const auto& colour) { return colour.count == kCapacity; });
    bool fits = std::all_of(board.begin(), board.end(), [](const std::string& flask) {
        return flask.size() <= static_cast<size_t>(kCapacity);
    });
    if (!fits || !fourOfEach || board.size() > static_cast<size_t>(kMaxFlasks) ||
        colours.size() > static_cast<size_t>(kMaxColours)) {
        return false;
    }
    start = {};
    for (size_t i = 0; i < board.size(); ++i) {
        for (char ball : board[i]) {
            auto id = std::find_if(colours.begin(), colours.end(),
                                   [&](const auto& colour) { return colour.colour == ball; }) -
                      colours.begin() + 1;
            start[i] = Pushed(start[i], static_cast<int>(id));
        }
    }
    flasks_ = board.size();
    colours_ = static_cast<int>(colours.size());
    return true;
}

int LevelSolver::Estimate(const Board& board) {
    State state{};
    if (!Read(board, state)) {
        return -1;
    }
    Canonicalize(state);
    return Heuristic(state);
}

void LevelSolver::Reset(const State& root) {
    nodes_.clear();
    std::fill(table_.begin(), table_.end(), Slot{});
    if (table_.empty()) {
        table_.resize(1 << 16);
    }
    for (auto& bucket : open_) {
        bucket.clear();
    }
    lowestOpen_ = 0;
    goal_ = 0;
    nodes_.push_back({root, 0, 0, static_cast<uint8_t>(Heuristic(root))});
    Insert(0, Hash(root.data()));
}

LevelSolver::Outcome LevelSolver::Search(int weight, size_t budget) {
    weight_ = weight;
    if (nodes_[0].h == 0) {
        return Outcome::Found;
    }
    Open(0);
    while (lowestOpen_ < open_.size()) {
        auto& bucket = open_[lowestOpen_];
        if (bucket.empty()) {
            ++lowestOpen_;
            continue;
        }
        uint32_t node = bucket.back();
        const Node& current = nodes_[node];
        if (OpenKey(current.g, current.h, weight_) != lowestOpen_) {
            bucket.pop_back();  // reached again by a shorter path and opened anew
            continue;
        }
        if (nodes_.size() >= budget) {
            return Outcome::OutOfStates;
        }
        bucket.pop_back();
        Expand(node);
        if (goal_ != 0) {
            return Outcome::Found;
        }
    }
    return Outcome::Exhausted;
}

void LevelSolver::Canonicalize(State& state) const {
    for (size_t i = 1; i < flasks_; ++i) {
        uint16_t value = state[i];
        size_t j = i;
        while (j > 0 && state[j - 1] > value) {
            state[j] = state[j - 1];
            --j;
        }
        state[j] = value;
    }
}

// After a move only two flasks are out of place: the source's word shrank, the target's grew.
void LevelSolver::Resort(State& state, size_t from, size_t to) const {
    size_t at = to;
    while (at + 1 < flasks_ && state[at + 1] < state[at]) {
        std::swap(state[at], state[at + 1]);
        from -= at + 1 == from ? 1u : 0u;
        ++at;
    }
    at = from;
    while (at > 0 && state[at - 1] > state[at]) {
        std::swap(state[at], state[at - 1]);
        --at;
    }
}

// Sorted words group the flasks by their bottom colour (empty flasks first): each colour takes
// the cheapest of its flasks, and a colour at the bottom of none needs all its balls moved.
int LevelSolver::Heuristic(const State& state) const {
    const FlaskTable::Entry* flasks = Flasks();
    int saved = 0;
    int colour = 0;
    int cheapest = kCapacity;
    for (size_t i = 0; i < flasks_; ++i) {
        int bottom = state[i] >> 12;
        if (bottom == 0) {
            continue;
        }
        int cost = flasks[state[i]].cost;
        if (bottom != colour) {
            saved += kCapacity - cheapest;
            colour = bottom;
            cheapest = cost;
        } else {
            cheapest = std::min(cheapest, cost);
        }
    }
    saved += kCapacity - cheapest;
    return kCapacity * colours_ - saved;
}

void LevelSolver::Insert(uint32_t node, uint32_t hash) {
    if ((nodes_.size() + 1) * 2 > table_.size()) {
        Grow();
    }
    size_t mask = table_.size() - 1;
    size_t slot = hash & mask;
    while (table_[slot].node != 0) {
        slot = (slot + 1) & mask;
    }
    table_[slot] = {hash, node + 1};
}

void LevelSolver::Grow() {
    std::vector<Slot> old(table_.size() * 2);
    old.swap(table_);
    size_t mask = table_.size() - 1;
    for (const Slot& entry : old) {
        if (entry.node == 0) {
            continue;
        }
        size_t slot = entry.hash & mask;
        while (table_[slot].node != 0) {
            slot = (slot + 1) & mask;
        }
        table_[slot] = entry;
    }
}

void LevelSolver::Open(uint32_t node) {
    const Node& open = nodes_[node];
    size_t key = OpenKey(open.g, open.h, weight_);
    if (key >= open_.size()) {
        open_.resize(key + 1);
    }
    open_[key].push_back(node);
    lowestOpen_ = std::min(lowestOpen_, key);
}

void LevelSolver::Visit(const State& next, uint32_t hash, uint32_t parent, int g) {
    size_t mask = table_.size() - 1;
    for (size_t slot = hash & mask; table_[slot].node != 0; slot = (slot + 1) & mask) {
        if (table_[slot].hash != hash) {
            continue;
        }
        Node& known = nodes_[table_[slot].node - 1];
        if (!Same(known.state, next)) {
            continue;
        }
        if (known.g > g) {
            known.g = static_cast<uint16_t>(g);
            known.parent = parent;
            Open(table_[slot].node - 1);
        }
        return;
    }
    auto child = static_cast<uint32_t>(nodes_.size());
    int h = Heuristic(next);
    nodes_.push_back({next, parent, static_cast<uint16_t>(g), static_cast<uint8_t>(h)});
    Insert(child, hash);
    if (h == 0) {
        goal_ = child;
    } else {
        Open(child);
    }
}

// Which moves are tried. Lifting a ball off a complete flask is never needed (its colour is
// done), and flasks holding the same balls are tried once, as source and as target. The rest
// follow from two comparisons of boards that differ only in where some balls of one colour lie:
// - split between two single-colour flasks, the board with the taller of the two stacks needs no
//   more moves (whatever the other board does with those flasks, it can copy or skip);
// - a ball on a single-colour stack of its colour needs no more moves than the same ball on its
//   colour on top of other colours (the stack only ever takes that colour, and the ball would
//   have to leave the other flask anyway). This one is checked, not proven: the tests hold the
//   search to an exhaustive one on thousands of boards.
// So a ball never moves from a single-colour flask into an empty one or onto a shorter stack of
// its colour, and a ball with a single-colour flask of its colour that has room goes only onto
// the tallest such flask: not into an empty flask, nor onto its colour on top of other colours.
void LevelSolver::Expand(uint32_t node) {
    const State state = nodes_[node].state;
    const int g = nodes_[node].g + 1;
    // By colour: the tallest single-colour flask with room and how many such flasks there are,
    // and the flasks with room that hold the colour on top of others, each distinct flask once.
    int tallest[kMaxColours + 1] = {};
    size_t tallestAt[kMaxColours + 1] = {};
    int piles[kMaxColours + 1] = {};
    size_t stacked[kMaxColours + 1][kMaxFlasks];
    int stackedCount[kMaxColours + 1] = {};
    size_t empty = flasks_;  // past the last flask while there is no empty one
    const FlaskTable::Entry* flasks = Flasks();
    FlaskTable::Entry facts[kMaxFlasks];
    for (size_t i = 0; i < flasks_; ++i) {
        uint16_t flask = state[i];
        facts[i] = flasks[flask];
        if (flask == 0) {
            empty = i;
            continue;
        }
        int count = facts[i].count;
        if (count == kCapacity) {
            continue;
        }
        int colour = facts[i].top;
        if (facts[i].pure) {
            ++piles[colour];
            if (count > tallest[colour]) {
                tallest[colour] = count;
                tallestAt[colour] = i;
            }
        } else if (i == 0 || state[i - 1] != flask) {
            stacked[colour][stackedCount[colour]++] = i;
        }
    }
    // The children are made first and their table slots fetched ahead, then visited in order:
    // looking each one up as it is made would wait on memory once a child.
    State children[kMaxChildren];
    uint32_t hashes[kMaxChildren];
    int made = 0;
    const size_t mask = table_.size() - 1;
    auto move = [&](size_t from, size_t to) {
        State& next = children[made];
        next = state;
        int ball = Top(next[from]);
        next[from] = Popped(next[from]);
        next[to] = Pushed(next[to], ball);
        Resort(next, from, to);
        hashes[made] = Hash(next.data());
        __builtin_prefetch(&table_[hashes[made] & mask]);
        ++made;
    };
    for (size_t from = 0; from < flasks_; ++from) {
        uint16_t source = state[from];
        bool pure = facts[from].pure;
        if (source == 0 || (pure && facts[from].count == kCapacity) ||
            (from > 0 && state[from - 1] == source)) {
            continue;
        }
        int ball = facts[from].top;
        bool twin = from + 1 < flasks_ && state[from + 1] == source;
        if (pure && tallestAt[ball] == from) {
            // The tallest stack of its colour moves only onto an equal one, or onto other colours
            // when it is the only stack.
            if (twin) {
                move(from, from + 1);
                continue;
            }
            if (piles[ball] > 1) {
                continue;
            }
        } else if (tallest[ball] > 0) {
            move(from, tallestAt[ball]);
            continue;
        }
        for (int i = 0; i < stackedCount[ball]; ++i) {
            size_t to = stacked[ball][i];
            if (to != from) {
                move(from, to);
            } else if (twin) {
                move(from, from + 1);
            }
        }
        if (empty < flasks_ && !pure) {
            move(from, empty);
        }
    }
    for (int child = 0; child < made && goal_ == 0; ++child) {
        Visit(children[child], hashes[child], node, g);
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
        for (size_t from = 0; from < flasks_ && !found; ++from) {
            for (size_t to = 0; to < flasks_ && !found && board[from] != 0; ++to) {
                if (to == from || !MayTake(board[to], Top(board[from]))) {
                    continue;
                }
                State next = board;
                next[to] = Pushed(next[to], Top(next[from]));
                next[from] = Popped(next[from]);
                State sorted = next;
                Canonicalize(sorted);
                if (sorted == wanted) {
                    // Flasks number at most kMaxFlasks.
                    moves.push_back({static_cast<int>(from), static_cast<int>(to)});
                    board = next;
                    found = true;
                }
            }
        }
    }
    return moves;
}
