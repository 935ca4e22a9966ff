/*
 * Loads the real asset folder and checks that it holds together: skins, sounds, meshes, materials,
 * pools and levels. Each test gets a fresh load from the fixture and then compares parts of the
 * content with each other, such as the colours the levels use against the variants a skin offers.
 * A change to the asset files can therefore fail these tests with no code touched, and some
 * expected numbers are pinned to the present content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/World.hpp"
#include "game/content/GameAssets.hpp"
#include "game/levels/LevelRules.hpp"

namespace {

// The assets as shipped in the source tree, loaded once per test.
class ContentShippedTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = GameAssets::Load(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the assets
        // without checking them again.
        ASSERT_TRUE(assets) << error;
    }
    // Releases the assets while the fixture's world is still alive.
    void TearDown() override { assets.reset(); }

    engine::World world;
    std::string error;
    std::unique_ptr<GameAssets> assets;
};

// Keeps the order of Skins(), which the base skin test relies on when it takes the front as the
// first of a type.
std::vector<VisualsConfig*> OfType(const GameSkinsConfig& skins, VisualType type) {
    std::vector<VisualsConfig*> found;
    for (VisualsConfig* skin : skins.Skins()) {
        if (skin->SkinType() == type) {
            found.push_back(skin);
        }
    }
    return found;
}

}  // namespace

TEST_F(ContentShippedTest, EveryBallSkinCoversEveryLevel) {
    // A skin draws a level's colours, however many flasks they start spread over.
    int filled = 0;
    for (const LevelConfig* level : assets->gameConfig()->Levels()) {
        filled =
            std::max(filled, static_cast<int>(LevelRules::CountColours(level->Puzzles()).size()));
    }
    // The largest number of colours in a single level. Adding a level with more changes this
    // number and raises what each ball skin must offer.
    EXPECT_EQ(filled, 14);
    const auto balls = OfType(*assets->skins(), VisualType::Ball);
    // Fatal, because front() on an empty list below would be undefined.
    ASSERT_GE(balls.size(), 4u);
    int fewest = balls.front()->VariantCount();
    for (const VisualsConfig* skin : balls) {
        SCOPED_TRACE(skin->name());
        EXPECT_GE(skin->VariantCount(), std::max(filled, GameAssets::kMinBallColors));
        fewest = std::min(fewest, skin->VariantCount());
        // A skin varies either by a material per variant or by one main material tinted per
        // variant, and each kind has its own requirements.
        if (skin->UseMaterials()) {
            for (const MaterialGroup& variant : skin->MaterialVariants()) {
                EXPECT_TRUE(variant.material);
            }
        } else {
            EXPECT_TRUE(skin->MainMaterial());
            // Alpha is left out of the key, so two variants that differ in alpha alone count as
            // one and fail the size comparison below.
            std::set<std::vector<float>> colours;
            for (const ColorGroup& variant : skin->ColorVariants()) {
                const glm::vec4& c = variant.ballColor;
                colours.insert({c.r, c.g, c.b});
                // The completed bottom is a lighter, see-through version of the ball.
                EXPECT_LT(variant.flaskColor.a, 1.0f);
                // The sum of the three channels stands for lightness; equal is allowed, so a white
                // ball can pass.
                EXPECT_GE(variant.flaskColor.r + variant.flaskColor.g + variant.flaskColor.b,
                          c.r + c.g + c.b);
            }
            EXPECT_EQ(colours.size(), skin->ColorVariants().size());
        }
    }
    // The limit for the whole game is that of the skin with the fewest variants, so a level within
    // it can be drawn with whichever ball skin is chosen.
    EXPECT_EQ(assets->maxBallColors(), fewest);
    // Both kinds of skin must be shipped, which also means that both branches above have run.
    EXPECT_TRUE(std::any_of(balls.begin(), balls.end(),
                            [](const VisualsConfig* skin) { return skin->UseMaterials(); }));
    EXPECT_TRUE(std::any_of(balls.begin(), balls.end(),
                            [](const VisualsConfig* skin) { return !skin->UseMaterials(); }));
}

TEST_F(ContentShippedTest, BaseSkinsAreTheFirstOfTheirTypeAndEverySkinIsPainted) {
    ASSERT_EQ(assets->baseSkins().size(), 3u);
    std::set<std::string> ids;
    // The type's number is also its index in baseSkins(), so the order of VisualType and that of
    // the base skins must agree.
    for (int type = 0; type < 3; ++type) {
        const auto skins = OfType(*assets->skins(), static_cast<VisualType>(type));
        ASSERT_GE(skins.size(), 3u);
        EXPECT_EQ(assets->baseSkins()[static_cast<size_t>(type)], skins.front());
        for (const VisualsConfig* skin : skins) {
            // The set spans the three types: a name may not be reused even by a skin of another
            // type, since Find looks skins up by name alone.
            EXPECT_TRUE(ids.insert(skin->name()).second) << skin->name();
            EXPECT_EQ(assets->skins()->Find(skin->name()), skin);
            if (skin->SkinType() == VisualType::Plane) {
                EXPECT_TRUE(skin->MainMaterial()) << skin->name();
            }
            if (skin->SkinType() == VisualType::Background) {
                ASSERT_TRUE(skin->Sprite()) << skin->name();
                EXPECT_EQ(skin->Sprite()->size, glm::vec2(1080.0f, 1920.0f));
                // The gradient is looked up under the sprite's name, not the skin's.
                EXPECT_TRUE(assets->gradient(skin->Sprite()->name));
            }
        }
    }
}

TEST_F(ContentShippedTest, EveryActionTypeHasSeveralShortClips) {
    std::set<ActionType> types;
    for (const SFXGroup& group : assets->sounds()->Variants()) {
        // Insertion fails on a repeat, so an action type may have one group at most.
        EXPECT_TRUE(types.insert(group.actionType).second);
        EXPECT_GE(group.clips.size(), 2u);
        for (const engine::AudioClip* clip : group.clips) {
            ASSERT_TRUE(clip);
            SCOPED_TRACE(clip->name());
            // Looking the clip up by name must lead to the very same object, not an equal one.
            EXPECT_EQ(assets->clip(clip->name()), clip);
            EXPECT_EQ(clip->channels, 1);
            EXPECT_EQ(clip->sampleRate, 22050);
            EXPECT_GT(clip->length(), 0.02f);
            EXPECT_LT(clip->length(), 1.5f);
        }
    }
    // Equality of sets: a missing action type fails, and so does one not listed here.
    EXPECT_EQ(types, (std::set<ActionType>{ActionType::PlacePuzzle, ActionType::CompletePuzzle,
                                           ActionType::CompleteLevel, ActionType::RefusedDrop}));
}

TEST_F(ContentShippedTest, GivesTheSceneBuilderWhatItBuildsFrom) {
    for (const char* name :
         {GameAssets::kSphereMesh, GameAssets::kTubeMesh, GameAssets::kTubeBottomMesh,
          GameAssets::kPlaneMesh, GameAssets::kQuadMesh}) {
        EXPECT_TRUE(assets->mesh(name)) << name;
    }
    const engine::Material* glass = assets->material(GameAssets::kGlassMaterial);
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->shader, "glass");
    // The glass material has to carry these float properties itself; the check is on their
    // presence, not their values.
    for (const char* property : {"_Glossiness", "_Reflection", "_Saturation"}) {
        EXPECT_TRUE(glass->HasFloat(property)) << property;
    }
    EXPECT_TRUE(assets->material(GameAssets::kFlaskBottomMaterial));
    EXPECT_TRUE(assets->material(GameAssets::kConfettiMaterial));
    // An unknown name gives an empty result, so a caller can test for it.
    EXPECT_FALSE(assets->material("no such material"));
    EXPECT_FALSE(assets->sprite("no such sprite"));

    const PoolSettings* flask = assets->pool(GameAssets::kFlaskPool);
    const PoolSettings* ball = assets->pool(GameAssets::kBallPool);
    const PoolSettings* confetti = assets->pool(GameAssets::kConfettiPool);
    // Fatal, since the three pointers are dereferenced next.
    ASSERT_TRUE(flask && ball && confetti);
    EXPECT_EQ(flask->capacity, 16);
    EXPECT_EQ(ball->capacity, 64);
    EXPECT_EQ(confetti->capacity, 4);
    // Accepts 1.5 to 2.5, so the time can be tuned a little without touching the test.
    EXPECT_NEAR(confetti->poolTime, 2.0f, 0.5f);

    EXPECT_GT(assets->moving()->MoveTime(), 0.0f);
    EXPECT_LT(assets->moving()->MoveTime(), 0.3f);
    // x is the minimum and y the maximum; strictly less, so the range is never a single value.
    EXPECT_LT(assets->coins()->MinMaxCurrency().x, assets->coins()->MinMaxCurrency().y);
    // Compares addresses: the config handed out is the one inside levels(), not a copy.
    EXPECT_EQ(assets->gameConfig(), &assets->levels().config());
    EXPECT_GE(assets->gameConfig()->Levels().size(), 100u);
}
