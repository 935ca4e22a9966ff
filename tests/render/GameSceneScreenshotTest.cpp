#include <unistd.h>

#include <filesystem>

#include "engine/fx/ParticleSystem.hpp"
#include "engine/platform/gl/PngFile.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/UIManager.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/components/WinCelebration.hpp"
#include "game/ui/ShopCardHolder.hpp"
#include "game/ui/ShopUIScreen.hpp"
#include "tests/game/SceneFixture.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

// The shipped first level on a phone-sized screen, drawn as a player sees it.
class GameSceneScreenshotTest : public gametest::SceneFixture {
protected:
    // A renderer that cannot start skips the test with its reason, so the test bodies may use the
    // pointer unchecked.
    void SetUp() override {
        gametest::SceneFixture::SetUp();
        std::string error;
        renderer = engine::HeadlessRenderer::Create(kAssets, error);
        if (!renderer) {
            GTEST_SKIP() << error;
        }
        // The callback looks a gradient up by the sprite's name each time it is called, and a
        // sprite without one yields nullopt. It captures this, so it must not be called once the
        // fixture is gone.
        renderer->SetGradientSource([this](const engine::Sprite& sprite) {
            const SpriteGradient* gradient = assets->gradient(sprite.name);
            return gradient
                       ? std::optional(engine::Renderer::Gradient{gradient->top, gradient->bottom})
                       : std::nullopt;
        });
    }

    // The frame as the renderer draws the world now.
    Frame Draw() {
        renderer->Render(world);
        Frame frame;
        EXPECT_TRUE(renderer->ReadPixels(frame.rgba, frame.width, frame.height));
        return frame;
    }

    void TearDown() override {
        // The renderer goes first because its gradient callback still reaches the assets through
        // this fixture.
        renderer.reset();
        gametest::SceneFixture::TearDown();
    }

    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

TEST_F(GameSceneScreenshotTest, LevelOneShowsEveryBallInItsColourAndTheHud) {
    Start();
    Wait(1.0);
    // The pictures in docs/screenshots come from scripts/make-screenshots; this one stays local.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("flasksort-level1-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string error;
    // The process id in the file name keeps test processes running side by side from overwriting
    // each other's picture.
    ASSERT_TRUE(renderer->SaveScreenshot(world, path, error)) << error;

    Frame frame;
    ASSERT_TRUE(engine::PngFile::Read(path, frame.width, frame.height, frame.rgba, error)) << error;
    std::filesystem::remove(path);
    // Frame::At does no bounds check, and the positions below are in screen pixels, so a picture
    // of another size must stop the test here.
    ASSERT_EQ(frame.width, world.screen().width);
    ASSERT_EQ(frame.height, world.screen().height);

    // Every ball shows nearer its own colour than any other colour on the board.
    std::vector<glm::ivec3> palette;
    // Each ball's screen position, paired with the colour its property block gives it.
    std::vector<std::pair<glm::vec2, glm::ivec3>> balls;
    for (FlaskComponent* flask : game().flasks) {
        for (BallComponent* ball : flask->Stack()) {
            auto* mesh = ball->gameObject()->GetComponent<engine::MeshRenderer>();
            glm::ivec3 color = Bytes(mesh->propertyBlock().GetColor("_Color"));
            balls.emplace_back(game().camera->WorldToScreenPoint(ball->transform()->position()),
                               color);
            if (std::find(palette.begin(), palette.end(), color) == palette.end()) {
                palette.push_back(color);
            }
        }
    }
    // With a single colour the comparison below would have nothing to compare and would pass
    // unnoticed.
    ASSERT_GE(palette.size(), 2u);
    for (const auto& [point, color] : balls) {
        glm::ivec3 seen = frame.At(point);
        // Squared distance is enough, as only the order matters. A ball of (200, 40, 40) seen as
        // (170, 60, 50) is 900 + 400 + 100 = 1400 from its own colour and 39800 from (40, 40,
        // 200), so shading does not upset the result.
        auto distance = [&](glm::ivec3 c) {
            glm::ivec3 d = seen - c;
            return d.x * d.x + d.y * d.y + d.z * d.z;
        };
        for (glm::ivec3 other : palette) {
            if (other != color) {
                EXPECT_LT(distance(color), distance(other))
                    << "ball at " << glm::to_string(point) << " shows " << glm::to_string(seen)
                    << ", is " << glm::to_string(color);
            }
        }
    }

    // The level caption is written where its rectangle is.
    for (engine::Text* text : engine::UIEventSystem::VisibleTexts()) {
        if (text->gameObject()->name() != "levelText") {
            continue;
        }
        engine::Canvas::Rect rect = engine::Canvas::ScreenRect(text->transform());
        int bright = 0;
        for (int y = static_cast<int>(rect.position.y);
             y < static_cast<int>(rect.position.y + rect.size.y); ++y) {
            for (int x = static_cast<int>(rect.position.x);
                 x < static_cast<int>(rect.position.x + rect.size.x); ++x) {
                glm::ivec3 c = frame.At(x, y);
                // Only nearly white pixels count, out of a largest sum of 765: (240, 235, 230)
                // gives 705 and counts, (255, 255, 180) gives 690 and does not.
                bright += c.r + c.g + c.b > 700 ? 1 : 0;
            }
        }
        EXPECT_GT(bright, 500) << text->text;
    }
}

TEST_F(GameSceneScreenshotTest, ACompletedFlaskShowsItsColourOnItsBottom) {
    Start();
    CompleteFlaskOneOfLevelOne();
    Wait(1.2);
    ASSERT_TRUE(game().flasks[1]->IsFinished());

    // The same frame drawn with the bottom's completed tint and with the plain one: around the
    // bottom the first is nearer the tint.
    auto* coloring = game().flasks[1]->gameObject()->GetComponent<FlaskColoringComponent>();
    engine::MaterialPropertyBlock block;
    coloring->bottom->GetPropertyBlock(block);
    const glm::vec4 tint = block.GetColor("_Color");
    auto draw = [&](glm::vec4 bottom) {
        block.SetColor("_Color", bottom);
        coloring->bottom->SetPropertyBlock(block);
        return Draw();
    };
    Frame plain = draw({1.0f, 1.0f, 1.0f, 0.25f});
    Frame tinted = draw(tint);
    glm::vec2 centre = game().camera->WorldToScreenPoint(
        game().flasks[1]->transform()->TransformPoint({0.0f, 0.0f, -0.2f}));
    glm::vec3 want = glm::vec3(Bytes(tint));
    double nearerTinted = 0.0;
    double nearerPlain = 0.0;
    for (int dy = -25; dy <= 25; ++dy) {
        for (int dx = -25; dx <= 25; ++dx) {
            glm::vec2 at = centre + glm::vec2(dx, dy);
            nearerTinted += glm::distance(glm::vec3(tinted.At(at)), want);
            nearerPlain += glm::distance(glm::vec3(plain.At(at)), want);
        }
    }
    EXPECT_LT(nearerTinted, nearerPlain * 0.97) << "the completed tint does not show";
}

TEST_F(GameSceneScreenshotTest, AWholeMaterialSkinDrawsItsOwnColoursAfterATintedOne) {
    Zolvan::PlayerData saved;
    saved.level = 3;
    saved.openSkinIds = {"classic", "wood", "dawn", "metal"};
    saved.selectedSkins = {"classic", "wood", "dawn"};
    Save(saved);
    world.screen() = {540, 960};
    Start();
    // These balls drawn as they are, against the same frame with their blocks taken away (what
    // their materials alone draw): the pixels that differ.
    auto tintedPixels = [&](const std::vector<engine::MeshRenderer*>& balls) {
        Frame shown = Draw();
        std::vector<engine::MaterialPropertyBlock> blocks;
        for (engine::MeshRenderer* ball : balls) {
            blocks.push_back(ball->propertyBlock());
            ball->SetPropertyBlock({});
        }
        Frame plain = Draw();
        for (size_t i = 0; i < balls.size(); ++i) {
            balls[i]->SetPropertyBlock(blocks[i]);
        }
        int differ = 0;
        for (size_t i = 0; i + 3 < shown.rgba.size(); i += 4) {
            differ += !Near({shown.rgba[i], shown.rgba[i + 1], shown.rgba[i + 2]},
                            {plain.rgba[i], plain.rgba[i + 1], plain.rgba[i + 2]}, 6);
        }
        return differ;
    };

    ASSERT_TRUE(Button("shopButton")->Click());
    Frames(1);
    // The strip on to the metal card: the large preview turns from candy to metal.
    for (int card = 0; card < 3; ++card) {
        world.input().Queue({engine::PointerEvent::Type::Down, {450.0f, 500.0f}});
        world.Tick(kStep);
        world.input().Queue({engine::PointerEvent::Type::Up, {150.0f, 500.0f}});
        world.Tick(kStep);
    }
    Wait(0.5);
    auto* shop = Zolvan::UIManager::GetUIScreen<ShopUIScreen>();
    ASSERT_EQ(shop->CardHolder(VisualType::Ball)->Index(), 3);
    std::vector<engine::MeshRenderer*> preview;
    shop->SkinPreview(VisualType::Ball)->GetComponentsInChildren(preview);
    ASSERT_FALSE(preview.empty());
    EXPECT_LT(tintedPixels(preview), 20) << "the metal preview shows another skin's tint";

    ASSERT_TRUE(Button("select:metal")->Click());
    ASSERT_TRUE(Button("backToGameButton")->Click());
    Wait(0.5);
    std::vector<engine::MeshRenderer*> board;
    for (FlaskComponent* flask : game().flasks) {
        for (BallComponent* ball : flask->Stack()) {
            board.push_back(ball->gameObject()->GetComponent<engine::MeshRenderer>());
        }
    }
    EXPECT_LT(tintedPixels(board), 20) << "the metal balls show another skin's tint";
}

TEST_F(GameSceneScreenshotTest, ConfettiBurstsFromACompletedFlask) {
    Start();
    CompleteFlaskOneOfLevelOne();
    Wait(0.75);  // the completion, the burst, and a moment for it to spread
    Frame with = Draw();
    std::vector<engine::ParticleSystem*> bursts = world.FindObjectsOfType<engine::ParticleSystem>();
    ASSERT_FALSE(bursts.empty());
    for (engine::ParticleSystem* burst : bursts) {
        burst->gameObject()->SetActive(false);
    }
    Frame without = Draw();
    int changed = 0;
    for (size_t i = 0; i + 3 < with.rgba.size(); i += 4) {
        int d = std::abs(with.rgba[i] - without.rgba[i]) +
                std::abs(with.rgba[i + 1] - without.rgba[i + 1]) +
                std::abs(with.rgba[i + 2] - without.rgba[i + 2]);
        changed += d > 60 ? 1 : 0;
    }
    EXPECT_GT(changed, 2000) << "the confetti is not drawn";
}

// Each shop category's large preview, and the model on every skin card on screen, cover a good
// part of their frames: a picture fitted into its rectangle, not a mark lost in it. The floors
// sit below what each shape can cover, fitted with a margin: a row of balls (5 in the preview,
// 3 on a card, each a disc), the board plane seen from above and in front, a background picture
// that fills its frame.
TEST_F(GameSceneScreenshotTest, EveryShopPreviewFillsItsFrameAsItsPictureAllows) {
    struct Case {
        VisualType type;
        double previewFloor;
        double cardFloor;
    };
    const Case cases[] = {
        {VisualType::Ball, 0.25, 0.18},
        {VisualType::Plane, 0.45, 0.38},
        {VisualType::Background, 0.9, 0.9},
    };
    Zolvan::PlayerData saved;
    saved.level = 3;
    Save(saved);
    world.screen() = {540, 960};
    Start();
    ASSERT_TRUE(Button("shopButton")->Click());
    Frames(1);
    auto* shop = Zolvan::UIManager::GetUIScreen<ShopUIScreen>();
    ASSERT_NE(shop, nullptr);
    // The share of the object's frame that it changes: the frame drawn with it, against the
    // same frame with the object hidden (the backdrop and the card behind it).
    auto covered = [&](engine::GameObject* object) {
        const engine::Canvas::Rect rect = engine::Canvas::ScreenRect(object->transform());
        Frame shown = Draw();
        object->SetActive(false);
        Frame plain = Draw();
        object->SetActive(true);
        const glm::ivec2 low = glm::max(glm::ivec2(glm::round(rect.position)), glm::ivec2(0));
        const glm::ivec2 high = glm::min(glm::ivec2(glm::round(rect.position + rect.size)),
                                         glm::ivec2(shown.width, shown.height));
        long differ = 0;
        long all = 0;
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) {
                differ += !Near(shown.At(x, y), plain.At(x, y), 6);
                ++all;
            }
        }
        return all > 0 ? static_cast<double>(differ) / static_cast<double>(all) : 0.0;
    };
    for (const Case& c : cases) {
        const std::string name = ShopUIScreen::TypeName(c.type);
        SCOPED_TRACE(name);
        ASSERT_TRUE(Button("category:" + name)->Click());
        Frames(1);
        // The strip on to the first skin card: the large preview shows that skin.
        world.input().Queue({engine::PointerEvent::Type::Down, {450.0f, 700.0f}});
        world.Tick(kStep);
        world.input().Queue({engine::PointerEvent::Type::Up, {150.0f, 700.0f}});
        world.Tick(kStep);
        Wait(0.5);
        ASSERT_EQ(shop->CardHolder(c.type)->Index(), 1);
        engine::GameObject* preview = shop->SkinPreview(c.type);
        ASSERT_TRUE(preview && preview->activeInHierarchy());
        EXPECT_GE(covered(preview), c.previewFloor) << "the large preview";

        int cards = 0;
        for (const auto& [id, card] : shop->CardHolder(c.type)->Cards()) {
            const engine::Canvas::Rect at = engine::Canvas::ScreenRect(card.card);
            if (at.position.x < 0.0f || at.position.x + at.size.x > 540.0f) {
                continue;
            }
            // The card's last child is its model, made from the category's card template.
            engine::Transform* model = card.card->GetChild(card.card->childCount() - 1);
            ASSERT_NE(model->gameObject()->name().find("Model"), std::string::npos);
            EXPECT_GE(covered(model->gameObject()), c.cardFloor) << "the card of " << id;
            ++cards;
        }
        EXPECT_GE(cards, 1);
    }
}

// The win's light and confetti are drawn over the board, from edge to edge of the screen.
TEST_F(GameSceneScreenshotTest, AWonLevelIsCelebratedAcrossTheScreen) {
    world.screen() = {540, 960};
    Start();
    PlayToTheEnd();
    for (int frame = 0; frame < 60 && !game().isBusy; ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(game().isBusy);
    Wait(0.3);
    auto* celebration =
        game().camera->transform()->GetChild(0)->gameObject()->GetComponent<WinCelebration>();
    ASSERT_NE(celebration, nullptr);
    Frame shown = Draw();
    const float alpha = celebration->light->color.a;
    ASSERT_GT(alpha, 0.2f);
    celebration->light->color.a = 0.0f;
    celebration->rays->color.a = 0.0f;
    Frame unlit = Draw();
    for (engine::ParticleSystem* flakes :
         {celebration->leftCannon, celebration->rightCannon, celebration->shower}) {
        flakes->gameObject()->SetActive(false);
    }
    Frame plain = Draw();

    auto brightness = [](const Frame& frame, int x, int y) {
        glm::ivec3 c = frame.At(x, y);
        return c.r + c.g + c.b;
    };
    // The light: the middle of the screen brighter with it than without.
    long lighter = 0;
    for (int y = 380; y < 580; ++y) {
        for (int x = 170; x < 370; ++x) {
            lighter += brightness(shown, x, y) - brightness(unlit, x, y);
        }
    }
    EXPECT_GT(lighter / (200 * 200), 20) << "the light does not show";
    // The confetti: flakes in every third of the screen's width.
    int thirds[3] = {0, 0, 0};
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            if (std::abs(brightness(unlit, x, y) - brightness(plain, x, y)) > 60) {
                ++thirds[x * 3 / plain.width];
            }
        }
    }
    for (int third = 0; third < 3; ++third) {
        EXPECT_GT(thirds[third], 1500) << "third " << third << " shows no confetti";
    }
}

}  // namespace
}  // namespace rendertest
