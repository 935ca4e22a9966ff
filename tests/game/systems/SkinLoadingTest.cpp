/*
 * Feeds saved skin ids to a SkinLoadingSystem built over the shipped assets and checks what it
 * makes of them. A test fills the player's record, then calls Load(), which creates, injects and
 * initialises the system. The outcome is read from two places that must agree: the repaired ids in
 * the record, and the skins resolved in the game data, which Map() turns back into ids. Signals
 * are global to the process, so they are cleared around every test and again between table rows.
 */
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "framework/signals/Signals.hpp"
#include "game/content/GameAssets.hpp"
#include "game/signals/OnSkinChangedSignal.hpp"
#include "game/systems/SkinLoadingSystem.hpp"
#include "tests/game/GameTestSupport.hpp"

using ::testing::ElementsAre;
using Ids = std::vector<std::string>;

namespace {

// The shipped catalogue: base skins classic (Ball), wood (Plane), dawn (Background); "gone" is
// an id no catalogue skin has any more.
class SkinLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zolvan::Signals::Clear();
        std::string error;
        assets = GameAssets::Load(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
        ASSERT_TRUE(assets) << error;
        // The expectations below go by position, so a reordered or renamed base skin stops the
        // test here instead of failing each of them.
        ASSERT_THAT(Names(assets->baseSkins()), ElementsAre("classic", "wood", "dawn"));
    }
    void TearDown() override { Zolvan::Signals::Clear(); }

    static Ids Names(const std::vector<VisualsConfig*>& skins) {
        Ids names;
        for (const VisualsConfig* skin : skins) {
            names.push_back(skin->name());
        }
        return names;
    }

    void Load() {
        loader = engine::GameObject::Create("skins")->AddComponent<SkinLoadingSystem>();
        // The base skins and the injected record must be in place before OnInit(), which does the
        // reconciling. A test therefore fills the player first and calls Load() after.
        loader->baseSkins = assets->baseSkins();
        gametest::Inject(loader, {&player, &game, assets->skins()});
        loader->OnInit();
    }

    // The selected skin of each type, by id.
    Ids Map() {
        Ids ids;
        for (VisualType type : {VisualType::Ball, VisualType::Plane, VisualType::Background}) {
            // find() leaves the map untouched, where operator[] would insert an empty entry for a
            // missing type. The order of types matches the slots of selectedSkins, so the two
            // lists can be compared directly.
            auto at = game.skins.find(type);
            ids.push_back(at == game.skins.end() ? "<none>" : at->second->name());
        }
        return ids;
    }

    engine::World world;
    engine::ScopedLogRecorder log;
    std::unique_ptr<GameAssets> assets;
    Zolvan::PlayerData player;
    Zolvan::GameData game;
    // Points at the component made by the latest Load() and does not own it.
    SkinLoadingSystem* loader = nullptr;
};

struct SkinCase {
    const char* what;
    // An unset optional means the record has no such list, while an empty one means the list is
    // there with nothing in it; the table covers both.
    std::optional<Ids> open, selected;
    Ids expectedOpen, expectedSelected;
};

TEST_F(SkinLoadingTest, SavedIdsAreReconciledWithTheCatalogue) {
    const Ids base{"classic", "wood", "dawn"};
    // Selected slots are Ball, Plane, Background. With candy, gone, marble, night owned and gone
    // selected for the ball, gone leaves the owned list and classic takes its slot; classic was
    // not owned, so it is appended after night. With only candy saved, slots 1 and 2 are filled
    // with wood and dawn, and both become owned.
    const std::vector<SkinCase> table{
        {"no record", std::nullopt, std::nullopt, base, base},
        {"nothing selected counts as new", Ids{"candy", "night"}, Ids{}, base, base},
        {"a removed skin falls back to its base, already owned",
         Ids{"classic", "wood", "dawn", "gone", "night"},
         Ids{"gone", "wood", "night"},
         {"classic", "wood", "dawn", "night"},
         {"classic", "wood", "night"}},
        {"a removed skin falls back to its base, which becomes owned",
         Ids{"candy", "gone", "marble", "night"},
         Ids{"gone", "marble", "night"},
         {"candy", "marble", "night", "classic"},
         {"classic", "marble", "night"}},
        {"a valid selection that is not owned stays as it is",
         Ids{"classic", "wood", "dawn"},
         Ids{"candy", "wood", "dawn"},
         {"classic", "wood", "dawn"},
         {"candy", "wood", "dawn"}},
        {"too few slots take the base skins",
         Ids{"candy"},
         Ids{"candy"},
         {"candy", "wood", "dawn"},
         {"candy", "wood", "dawn"}},
        {"too many slots are dropped",
         Ids{"candy", "felt", "meadow", "glow"},
         Ids{"candy", "felt", "meadow", "glow"},
         {"candy", "felt", "meadow", "glow"},
         {"candy", "felt", "meadow"}},
        {"a skin in another type's slot is replaced",
         Ids{"classic", "wood", "dawn"},
         Ids{"wood", "classic", "night"},
         {"classic", "wood", "dawn"},
         {"classic", "wood", "night"}},
    };
    for (const SkinCase& c : table) {
        SCOPED_TRACE(c.what);
        // The loader of the previous row still exists in the same World, so its listeners have to
        // go before the next one is built.
        Zolvan::Signals::Clear();
        // The game data is not reset here, so a skin left over from the previous row would show up
        // in Map().
        player = {};
        player.openSkinIds = c.open;
        player.selectedSkins = c.selected;
        Load();
        ASSERT_TRUE(player.openSkinIds && player.selectedSkins);
        EXPECT_EQ(*player.openSkinIds, c.expectedOpen);
        EXPECT_EQ(*player.selectedSkins, c.expectedSelected);
        EXPECT_EQ(Map(), c.expectedSelected);
    }
}

TEST_F(SkinLoadingTest, ARepairedSelectionIsLoggedOnce) {
    player.openSkinIds = Ids{"classic", "wood", "dawn"};
    player.selectedSkins = Ids{"classic"};
    // The recorder has been listening since before SetUp() loaded the assets, so the test compares
    // with the count at this point. Two slots are missing from the selection, yet the whole repair
    // gives one warning.
    int before = log.sink().Count(engine::LogLevel::Warning);
    Load();
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Warning), before + 1);
    EXPECT_EQ(player.selectedSkins->size(), 3u);
}

TEST_F(SkinLoadingTest, ASelectionChangeRebuildsTheMap) {
    Load();
    // The record is changed before the dispatch, so it already holds marble when the listener
    // runs. The cast relies on the enum values being the slot numbers.
    player.selectedSkins->at(static_cast<size_t>(VisualType::Plane)) = "marble";
    Zolvan::Signals::Get<OnSkinChangedSignal>().Dispatch(VisualType::Plane, "marble");
    EXPECT_THAT(Map(), ElementsAre("classic", "marble", "dawn"));
}

}  // namespace
