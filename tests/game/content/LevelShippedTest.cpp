#include <gtest/gtest.h>

#include <fstream>
#include <ios>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "game/content/LevelCatalogue.hpp"
#include "game/levels/BoardKind.hpp"
#include "game/levels/CanonicalForm.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

// A saved level number keeps meaning the level it meant when the catalogue held 120.
constexpr size_t kKeptLevels = 120;
constexpr uint64_t kKeptLevelsFingerprint = 0x349A72AF1D421B14ULL;

// The levels as shipped in the source tree, not a copy made for the test.
class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        catalogue = LevelCatalogue::Load(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
        ASSERT_TRUE(catalogue) << error;
    }
    const std::vector<LevelConfig*>& levels() const { return catalogue->config().Levels(); }

    engine::World world;
    std::unique_ptr<LevelCatalogue> catalogue;
};

}  // namespace

// Every level is proven winnable with its fewest moves by the game's own solver, starts with no
// complete flask, fits the board and the ball skins, and is no other level in disguise. Past the
// kept levels the boards mix their kinds, with easier levels between the hard ones, up to the
// largest board, and a player past the end is given levels from the hard end.
TEST_F(ShippedLevels, AreProvenShortestNewAndRiseWithBreathersToAHardEnd) {
    ASSERT_GE(levels().size(), 1200u);
    LevelSolver solver;
    std::vector<int> moves;
    size_t largest = 0;
    std::set<std::string> forms;
    for (size_t i = 0; i < levels().size(); ++i) {
        const LevelConfig* level = levels()[i];
        SCOPED_TRACE(level->name());
        const auto& puzzles = level->Puzzles();
        largest = std::max(largest, puzzles.size());
        EXPECT_LE(LevelRules::CountColours(puzzles).size(),
                  static_cast<size_t>(LevelRules::kDefaultMaxColors));
        EXPECT_LE(puzzles.size(), static_cast<size_t>(LevelRules::kMaxFlasks));
        for (const std::string& flask : puzzles) {
            EXPECT_FALSE(LevelRules::IsComplete(flask)) << flask;
        }
        const SolveResult result = solver.Solve(puzzles);
        moves.push_back(result.moves);
        EXPECT_EQ(result.status, SolveResult::Status::Solvable);
        EXPECT_TRUE(result.optimal);
        EXPECT_GT(result.moves, 0);
        EXPECT_TRUE(forms.insert(CanonicalForm(puzzles)).second) << "the same as an earlier level";
        EXPECT_TRUE(level->ProvenWinnable());
    }
    // What was just proven is what the catalogue serves as proven: a changed level asks for its
    // proof to be written down again.
    EXPECT_EQ(LevelCatalogue::kShippedProof.count, levels().size());
    EXPECT_EQ(LevelCatalogue::FingerprintOf(levels(), levels().size()),
              LevelCatalogue::kShippedProof.fingerprint)
        << "the shipped levels changed; once they are proven, LevelCatalogue::kShippedProof is 0x"
        << std::hex << std::uppercase << LevelCatalogue::FingerprintOf(levels(), levels().size());

    engine::ScopedLogRecorder log;
    catalogue->config().Check();
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log.sink().Contains(engine::LogLevel::Info, "All levels has been properly set up"));

    EXPECT_EQ(largest, static_cast<size_t>(LevelRules::kMaxFlasks));
    auto mean = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) {
            sum += moves[i];
        }
        return sum / static_cast<double>(to - from);
    };
    // Past level 300 the boards change in kind: every hundred levels in a row hold four kinds at
    // least, and no kind and size more than 35 of them.
    for (size_t from = 300; from + 100 <= levels().size(); from += 10) {
        std::map<std::tuple<BoardKind, size_t, size_t>, int> shapes;
        std::set<BoardKind> kinds;
        for (size_t i = from; i < from + 100; ++i) {
            const auto& puzzles = levels()[i]->Puzzles();
            const BoardKind kind = BoardKinds::Of(puzzles);
            ++shapes[{kind, LevelRules::CountColours(puzzles).size(), puzzles.size()}];
            kinds.insert(kind);
        }
        int most = 0;
        for (const auto& [shape, count] : shapes) {
            most = std::max(most, count);
        }
        EXPECT_LE(most, 35) << "levels " << from + 1 << " to " << from + 100;
        EXPECT_GE(kinds.size(), 4u) << "levels " << from + 1 << " to " << from + 100;
    }
    // Past the kept levels, which only ever rise, no run of ten goes without an easier level
    // than the one before it.
    for (size_t from = kKeptLevels; from + 10 <= moves.size(); from += 10) {
        bool eased = false;
        for (size_t i = from; i < from + 10; ++i) {
            eased = eased || moves[i] < moves[i - 1];
        }
        EXPECT_TRUE(eased) << "levels " << from + 1 << " to " << from + 10;
    }

    std::ifstream in(std::string(FLASKSORT_SOURCE_DIR) + "/assets/scene.json");
    auto scene = engine::Json::Parse(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(scene);
    const engine::Json* range = scene->Find("LevelLoadingSystem");
    ASSERT_TRUE(range && range->Find("firstIndexOfRange"));
    const auto first = static_cast<size_t>(range->Find("firstIndexOfRange")->AsInt());
    EXPECT_GE(first, moves.size() * 4 / 5);
    EXPECT_GT(mean(first, moves.size()), mean(0, moves.size()));
}

TEST_F(ShippedLevels, KeepTheFirstHundredAndTwentyAsTheyWere) {
    ASSERT_GE(levels().size(), kKeptLevels);
    for (size_t i = 0; i < kKeptLevels; ++i) {
        EXPECT_EQ(levels()[i]->name(), "Level " + std::to_string(i + 1));
    }
    EXPECT_EQ(LevelCatalogue::FingerprintOf(levels(), kKeptLevels), kKeptLevelsFingerprint);
}

TEST_F(ShippedLevels, StartGentleAndGrowToTheLargeView) {
    LevelSolver solver;
    EXPECT_EQ(levels()[0]->name(), "Level 1");
    EXPECT_LE(solver.Solve(levels()[0]->Puzzles()).moves, 4);
    EXPECT_LT(solver.Solve(levels()[0]->Puzzles()).moves,
              solver.Solve(levels()[1]->Puzzles()).moves);
    // More than 8 flasks switches the board to the large-level view.
    size_t firstLarge = 0;
    while (firstLarge < levels().size() && levels()[firstLarge]->Puzzles().size() <= 8) {
        ++firstLarge;
    }
    EXPECT_GE(firstLarge + 1, 30u);
    EXPECT_LE(firstLarge + 1, 40u);
}
