#include "game/levels/LevelGenerator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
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

LevelGenerator::LevelGenerator(const Options& options)
    : options_(options), meter_(options.proofStates) {}

void LevelGenerator::Keep(const Board& board) {
    known_.insert(CanonicalForm(board));
}

Board LevelGenerator::Draw(const LevelPlan& plan, engine::Random& random) const {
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
    std::string balls;
    for (int colour = 0; colour < plan.colours; ++colour) {
        balls += std::string(kCapacity, static_cast<char>('a' + colour));
    }
    for (int i = static_cast<int>(balls.size()) - 1; i > 0; --i) {
        std::swap(balls[static_cast<size_t>(i)],
                  balls[static_cast<size_t>(random.Range(0, i + 1))]);
    }
    for (int colour = 0; colour < plan.colours; ++colour) {
        board[static_cast<size_t>(colour)] =
            balls.substr(static_cast<size_t>(colour) * kCapacity, kCapacity);
    }
    return board;
}

std::optional<LevelGenerator::Level> LevelGenerator::Make(int number) {
    const LevelPlan plan = DifficultyCurve::Plan(number);
    engine::Random random(LevelSeed(options_.seed, number));
    std::vector<Level> candidates;
    std::unordered_set<std::string> drawn;
    const int wanted = std::min(options_.candidates, plan.choices);
    for (int attempt = 0;
         attempt < options_.attempts && static_cast<int>(candidates.size()) < wanted; ++attempt) {
        Board board = Draw(plan, random);
        if (LevelRules::IsSolved(board) || AnyComplete(board)) {
            continue;
        }
        std::string key = CanonicalForm(board);
        if (known_.count(key) != 0 || !drawn.insert(key).second) {
            continue;
        }
        // Measured as `levels stats` measures the level in its place, so the two agree.
        std::optional<LevelDifficulty> difficulty =
            meter_.Measure(board, static_cast<uint64_t>(number));
        if (difficulty) {
            candidates.push_back({Relabelled(board), plan, *difficulty});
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
