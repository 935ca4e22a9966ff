#include "game/levels/LevelGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/Random.hpp"
#include "game/levels/BoardKind.hpp"
#include "game/levels/CanonicalForm.hpp"
#include "game/levels/LevelRules.hpp"

namespace {

constexpr int kCapacity = LevelRules::kFlaskCapacity;

uint64_t LevelSeed(uint64_t seed, int number) {
    return seed * uint64_t{0x9E3779B97F4A7C15} +
           static_cast<uint64_t>(number) * uint64_t{0xBF58476D1CE4E5B9};
}

// Letters in order of first appearance, so the files read a, b, c...
Board Relabelled(const Board& level) {
    const auto colours = LevelRules::CountColours(level);
    Board relabelled = level;
    for (std::string& flask : relabelled) {
        for (char& ball : flask) {
            auto slot = std::find_if(colours.begin(), colours.end(),
                                     [&](const auto& colour) { return colour.colour == ball; }) -
                        colours.begin();
            ball = static_cast<char>('a' + slot);
        }
    }
    return relabelled;
}

bool AnyComplete(const Board& board) {
    return std::any_of(board.begin(), board.end(),
                       [](const std::string& flask) { return LevelRules::IsComplete(flask); });
}

}  // namespace

LevelGenerator::LevelGenerator(const Options& options) : options_(options) {
    for (int i = 0; i < std::max(1, options.threads); ++i) {
        meters_.emplace_back(options.proofStates);
    }
}

void LevelGenerator::Keep(const Board& board) {
    known_.insert(CanonicalForm(board));
}

Board LevelGenerator::Draw(const LevelPlan& plan, engine::Random& random) {
    Board board(static_cast<size_t>(plan.flasks()));
    if (plan.scrambled) {
        // Random moves played backwards from the sorted board: each could be taken back by a
        // legal move, so the board stays winnable and short.
        for (int colour = 0; colour < plan.colours; ++colour) {
            board[static_cast<size_t>(colour)] =
                std::string(kCapacity, static_cast<char>('a' + colour));
        }
        int steps = random.Range(2, 3 * plan.colours + 1);
        for (int step = 0; step < steps; ++step) {
            LevelMove move{random.Range(0, plan.flasks()), random.Range(0, plan.flasks())};
            const std::string& from = board[static_cast<size_t>(move.from)];
            if (move.from == move.to || from.empty() ||
                board[static_cast<size_t>(move.to)].size() >= static_cast<size_t>(kCapacity)) {
                continue;
            }
            Board after = board;
            LevelRules::Move(after, move);
            if (LevelRules::CanMove(after, {move.to, move.from})) {
                board = std::move(after);
            }
        }
        return board;
    }
    const int filled = plan.colours + plan.spread;
    // How many balls each filled flask starts with: full, less the room the spread leaves, taken
    // a ball at a time from flasks at random, none emptied.
    std::vector<int> sizes(static_cast<size_t>(filled), kCapacity);
    for (int room = plan.spread * kCapacity; room > 0;) {
        int& size = sizes[static_cast<size_t>(random.Range(0, filled))];
        if (size > 1) {
            --size;
            --room;
        }
    }
    // The buried colours take the bottoms of flasks chosen at random; the rest of the balls are
    // shuffled into what is left.
    std::vector<int> order(static_cast<size_t>(filled));
    for (int i = 0; i < filled; ++i) {
        order[static_cast<size_t>(i)] = i;
    }
    for (int i = filled - 1; i > 0; --i) {
        std::swap(order[static_cast<size_t>(i)],
                  order[static_cast<size_t>(random.Range(0, i + 1))]);
    }
    const int buried = std::min(plan.buried, filled / kCapacity);
    for (int colour = 0; colour < buried; ++colour) {
        for (int ball = 0; ball < kCapacity; ++ball) {
            board[static_cast<size_t>(order[static_cast<size_t>(colour * kCapacity + ball)])] +=
                static_cast<char>('a' + colour);
        }
    }
    std::string balls;
    for (int colour = buried; colour < plan.colours; ++colour) {
        balls += std::string(kCapacity, static_cast<char>('a' + colour));
    }
    for (int i = static_cast<int>(balls.size()) - 1; i > 0; --i) {
        std::swap(balls[static_cast<size_t>(i)],
                  balls[static_cast<size_t>(random.Range(0, i + 1))]);
    }
    size_t next = 0;
    for (int flask = 0; flask < filled; ++flask) {
        std::string& to = board[static_cast<size_t>(flask)];
        const auto size = static_cast<size_t>(sizes[static_cast<size_t>(flask)]);
        while (to.size() < size && next < balls.size()) {
            to += balls[next++];
        }
    }
    return board;
}

std::vector<std::optional<LevelDifficulty>> LevelGenerator::MeasureAll(
    const std::vector<Board>& boards, uint64_t seed) {
    std::vector<std::optional<LevelDifficulty>> measures(boards.size());
    auto measure = [&](size_t worker) {
        for (size_t i = worker; i < boards.size(); i += meters_.size()) {
            measures[i] = meters_[worker].Measure(boards[i], seed);
        }
    };
    if (meters_.size() == 1 || boards.size() == 1) {
        measure(0);
        return measures;
    }
    std::vector<std::thread> workers;
    for (size_t worker = 1; worker < meters_.size() && worker < boards.size(); ++worker) {
        workers.emplace_back(measure, worker);
    }
    measure(0);
    for (std::thread& worker : workers) {
        worker.join();
    }
    return measures;
}

std::optional<LevelGenerator::Level> LevelGenerator::Make(int number) {
    return Make(DifficultyCurve::Plan(number), LevelSeed(options_.seed, number),
                static_cast<uint64_t>(number));
}

std::optional<LevelGenerator::Level> LevelGenerator::Make(const LevelPlan& plan, uint64_t seed) {
    return Make(plan, seed, seed);
}

std::optional<LevelGenerator::Level> LevelGenerator::Make(const LevelPlan& plan, uint64_t drawSeed,
                                                          uint64_t measureSeed) {
    engine::Random random(drawSeed);
    std::vector<Level> candidates;
    std::unordered_set<std::string> drawn;
    const int wanted = std::min(options_.candidates, plan.choices);
    int attempt = 0;
    while (attempt < options_.attempts && static_cast<int>(candidates.size()) < wanted) {
        // A batch for the threads, in the order drawn; the candidates are taken in that order
        // too, up to those wanted, so a batch's last measures may go unused.
        std::vector<Board> batch;
        const size_t batchSize = meters_.size() == 1 ? 1 : 2 * meters_.size();
        for (; attempt < options_.attempts && batch.size() < batchSize; ++attempt) {
            Board board = Draw(plan, random);
            if (LevelRules::IsSolved(board) || AnyComplete(board) ||
                (!plan.scrambled && BoardKinds::Of(board) != plan.kind)) {
                continue;
            }
            std::string key = CanonicalForm(board);
            if (known_.count(key) != 0 || !drawn.insert(key).second) {
                continue;
            }
            batch.push_back(std::move(board));
        }
        // Measured as `levels stats` measures the level in its place, so the two agree.
        std::vector<std::optional<LevelDifficulty>> measures = MeasureAll(batch, measureSeed);
        for (size_t i = 0; i < batch.size() && static_cast<int>(candidates.size()) < wanted; ++i) {
            if (measures[i]) {
                candidates.push_back({Relabelled(batch[i]), plan, *measures[i]});
            }
        }
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Level& a, const Level& b) {
        return a.difficulty.score < b.difficulty.score;
    });
    const auto pick = static_cast<size_t>(
        std::lround(plan.hardness * static_cast<double>(candidates.size() - 1)));
    Level chosen = candidates[pick];
    Keep(chosen.puzzles);
    return chosen;
}
