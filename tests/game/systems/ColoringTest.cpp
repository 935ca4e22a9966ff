/*
 * Loads small levels and checks which palette entry each colour letter takes, what colour the
 * flask bottoms show, and which camera, plane and background the scene uses. Mapping is the
 * central check: it compares the balls on the board with the puzzle strings, letter by letter, and
 * returns the entries found, which several tests compare between reloads. Level 1 stands for the
 * levels with a fixed mapping and level 5 for those that shuffle, so tests on level 5 bound the
 * entries instead of naming them.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.hpp"
#include "framework/Bootstrap.hpp"
#include "game/signals/OnSkinChangedSignal.hpp"
#include "game/systems/ColoringSystem.hpp"
#include "tests/game/LevelSceneFixture.hpp"

namespace {

// Three colours over three flasks, and two empty flasks.
const std::vector<std::string> kThreeColours{"abca", "bcab", "cabc", "", ""};

class ColoringTest : public gametest::LevelSceneFixture {
protected:
    // Skips destroyed objects that are still in the world's list and returns the first match, or
    // null when there is none.
    engine::GameObject* Find(const std::string& name) {
        for (const auto& object : world.objects()) {
            if (object->name() == name && !object->IsDestroyed()) {
                return object.get();
            }
        }
        return nullptr;
    }
    const VisualsConfig& BallSkin() { return *game().skins.at(VisualType::Ball); }
    glm::vec4 NormalColor() { return Zolvan::Bootstrap::GetSystem<ColoringSystem>()->normalColor; }
    glm::vec4 FlaskColor(int index) {
        // An index of -1 would become a huge size_t, and at() then throws instead of reading
        // outside the palette.
        return BallSkin().ColorVariants().at(static_cast<size_t>(index)).flaskColor;
    }

    // The palette entry each level letter took; fails when equal letters differ, different
    // letters share an entry, or a ball is not painted with its entry.
    std::map<char, int> Mapping(const std::vector<std::string>& puzzles) {
        std::map<char, int> mapping;
        std::set<int> used;
        for (size_t f = 0; f < puzzles.size(); ++f) {
            const std::vector<BallComponent*>& balls = Flask(f)->Stack();
            // Not ASSERT_EQ, which needs a function returning void; so the loop below has to stop
            // at the shorter of the two lengths itself.
            EXPECT_EQ(balls.size(), puzzles[f].size()) << "flask " << f;
            for (size_t b = 0; b < balls.size() && b < puzzles[f].size(); ++b) {
                int index = balls[b]->Index();
                EXPECT_EQ(BallColor(balls[b]),
                          BallSkin().ColorVariants().at(static_cast<size_t>(index)).ballColor);
                // emplace keeps an existing pair, so at->second is the entry of the first ball
                // with this letter. If a was seen with 0 and comes again with 2, added is false
                // and the comparison of 0 with 2 fails.
                auto [at, added] = mapping.emplace(puzzles[f][b], index);
                EXPECT_EQ(at->second, index) << "letter " << puzzles[f][b];
                if (added) {
                    EXPECT_TRUE(used.insert(index).second) << "entry " << index << " shared";
                }
            }
        }
        return mapping;
    }

    void SelectBackground(const std::string& id) {
        // The selection is stored before the signal goes out, so a listener that reads it finds
        // the new id.
        player().selectedSkins->at(static_cast<size_t>(VisualType::Background)) = id;
        Zolvan::Signals::Get<OnSkinChangedSignal>().Dispatch(VisualType::Background, id);
    }
    const engine::Sprite* BackgroundSprite() {
        return game().background->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite;
    }
};

// A flask count and the view expected for it. The view must be 0 or 1, since the test uses both it
// and 1 minus it as an index.
struct ViewCase {
    int flasks;
    int view;
};

class ViewChoiceTest : public ColoringTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewChoiceTest, TheFlaskCountPicksTheCameraAndThePlane) {
    // One colour per flask but the last two, which stay empty.
    std::vector<std::string> puzzles;
    // With 8 flasks, numbers 0 to 5 get aaaa to ffff while 6 and 7 stay empty; with 3, only flask
    // 0 has balls.
    for (int i = 0; i < GetParam().flasks; ++i) {
        puzzles.push_back(i < GetParam().flasks - 2 ? std::string(4, static_cast<char>('a' + i))
                                                    : "");
    }
    StartLevel(5, puzzles);
    const int view = GetParam().view;
    EXPECT_EQ(game().viewVariant, view);
    const char* cameras[] = {"NormalCamera", "LargeLevelCamera"};
    EXPECT_EQ(game().camera->gameObject()->name(), cameras[view]);
    EXPECT_TRUE(Active(game().camera->gameObject()));
    EXPECT_FALSE(Active(Find(cameras[1 - view])));
    engine::GameObject* parent = Find("PlaneParent" + std::to_string(view));
    EXPECT_TRUE(Active(parent));
    EXPECT_FALSE(Active(Find("PlaneParent" + std::to_string(1 - view))));
    EXPECT_EQ(game().plane->transform()->parent(), parent->transform());
}

// The scene keeps view 0 up to eight flasks.
INSTANTIATE_TEST_SUITE_P(Counts, ViewChoiceTest,
                         ::testing::Values(ViewCase{8, 0}, ViewCase{9, 1}, ViewCase{3, 0}),
                         [](const ::testing::TestParamInfo<ViewCase>& c) {
                             return std::to_string(c.param.flasks) + "FlasksView" +
                                    std::to_string(c.param.view);
                         });

TEST_F(ColoringTest, BelowTheShuffleLevelsEveryColourTakesItsOwnEntryOnEveryLoad) {
    StartLevel(1, kThreeColours);
    for (int load = 0; load < 3; ++load) {
        EXPECT_EQ(Mapping(kThreeColours), (std::map<char, int>{{'a', 0}, {'b', 1}, {'c', 2}}));
        for (FlaskComponent* flask : game().flasks) {
            EXPECT_EQ(BottomColor(flask), NormalColor()) << "empty and unsorted flasks alike";
        }
        Restart();
    }
}

TEST_F(ColoringTest, AboveThemEqualColoursStayEqualWhileTheMappingChangesBetweenLoads) {
    StartLevel(5, kThreeColours);
    std::set<std::map<char, int>> mappings;
    // Three letters over five entries allow 5 * 4 * 3 = 60 mappings, so with an even draw six
    // loads that all agree would be very unlikely.
    for (int load = 0; load < 6; ++load) {
        std::map<char, int> mapping = Mapping(kThreeColours);
        for (const auto& [letter, entry] : mapping) {
            EXPECT_GE(entry, 0);
            EXPECT_LT(entry, 5) << "three colours draw from the first five entries";
        }
        mappings.insert(mapping);
        Restart();
    }
    EXPECT_GT(mappings.size(), 1u);
}

// Palettes put their most distinct colours first: a level of up to five colours takes its
// colours from the first five entries however its balls are spread over the flasks, and a larger
// level exactly the first entries it needs, in a new order on each load.
TEST_F(ColoringTest, ALevelDrawsItsColoursFromThePalettesFirstEntries) {
    struct Case {
        const char* name;
        std::vector<std::string> puzzles;
        // How many leading palette entries the level draws from: five for up to five colours, else
        // one for each colour.
        int entries;
    };
    const Case cases[] = {
        {"three colours spread over five flasks", {"aaa", "bb", "ccbb", "ca", "c", ""}, 5},
        {"five colours over seven flasks", {"abc", "dea", "bcd", "eab", "cde", "ab", "cde", ""}, 5},
        {"seven colours", {"abcd", "bcde", "cdef", "defg", "efga", "fgab", "gabc", "", ""}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(5, c.puzzles);
        std::set<int> used;
        std::set<std::map<char, int>> mappings;
        for (int load = 0; load < 8; ++load) {
            std::map<char, int> mapping = Mapping(c.puzzles);
            for (const auto& [letter, entry] : mapping) {
                EXPECT_GE(entry, 0);
                EXPECT_LT(entry, c.entries) << "letter " << letter;
                used.insert(entry);
            }
            mappings.insert(mapping);
            Restart();
        }
        // With five or seven colours one load already uses them all. Three colours leave two
        // entries out each time, so only the union over the eight loads can reach five.
        EXPECT_EQ(used.size(), static_cast<size_t>(c.entries)) << "every one of them in turn";
        EXPECT_GT(mappings.size(), 1u);
    }
}

TEST_F(ColoringTest, ACompletedFlaskShowsItsColourOnTheBottomUntilABallLeaves) {
    StartLevel(5, {"aaab", "bbb", "a", "", ""});
    // The top b of flask 0 makes four in flask 1. Flask 0 keeps three equal balls, which do not
    // complete it, so its bottom stays normal.
    Move(0, 1);
    ASSERT_TRUE(Flask(1)->IsFinished());
    EXPECT_EQ(BottomColor(Flask(1)), FlaskColor(Flask(1)->Peek()->Index()));
    EXPECT_EQ(BottomColor(Flask(0)), NormalColor());

    Move(1, 3);  // a ball leaves the complete flask
    EXPECT_FALSE(Flask(1)->IsFinished());
    EXPECT_EQ(BottomColor(Flask(1)), NormalColor());
    Move(3, 1);  // and comes back
    ASSERT_TRUE(Flask(1)->IsFinished());
    EXPECT_EQ(BottomColor(Flask(1)), FlaskColor(Flask(1)->Peek()->Index()));
}

TEST_F(ColoringTest, ABackgroundSelectionRepaintsTheBoardAndKeepsWhatIsComplete) {
    StartLevel(5, {"aaab", "bbb", "a", "", ""});
    Move(0, 1);
    ASSERT_TRUE(Flask(1)->IsFinished());
    const VisualsConfig* night = assets->skins()->Find("night");
    ASSERT_NE(night, nullptr);
    // Without this the sprite check after the selection could pass with nothing changed.
    ASSERT_NE(night->Sprite(), BackgroundSprite());

    SelectBackground("night");
    EXPECT_EQ(game().skins.at(VisualType::Background), night);
    EXPECT_EQ(BackgroundSprite(), night->Sprite());
    // The colours may have moved to other entries; the complete flask is still complete and
    // still shows its (new) colour.
    EXPECT_TRUE(Flask(1)->IsFinished());
    // The board after the move, without the empty flasks. The call is made for the expectations
    // inside it; the returned entries are not needed.
    Mapping({"aaa", "bbbb", "a"});
    EXPECT_EQ(BottomColor(Flask(1)), FlaskColor(Flask(1)->Peek()->Index()));
    EXPECT_EQ(BottomColor(Flask(0)), NormalColor());
}

TEST_F(ColoringTest, BelowTheShuffleLevelsABackgroundSelectionChangesOnlyThePicture) {
    StartLevel(1, kThreeColours);
    SelectBackground("meadow");
    EXPECT_EQ(BackgroundSprite(), assets->skins()->Find("meadow")->Sprite());
    // The same map as a fresh load of this level gives, so the selection moved no colour.
    EXPECT_EQ(Mapping(kThreeColours), (std::map<char, int>{{'a', 0}, {'b', 1}, {'c', 2}}));
}

}  // namespace
