#include "app/tools/skins/BallColors.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/egl/HeadlessRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "framework/Bootstrap.hpp"
#include "game/GameExtensions.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/components/SkinPainting.hpp"
#include "game/configs/GameSkinsConfig.hpp"
#include "game/content/GameAssets.hpp"
#include "game/scene/GameScene.hpp"

namespace {

namespace cs = engine::ColorScience;

// A phone's screen: the board as a player sees it, balls some sixty pixels across.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr float kStep = 1.0f / 60.0f;
// The part of the ball's disc that is read: inside this share of its radius (the silhouette
// mixes with the glass and the board), and this share of the radius away from its equator.
constexpr float kInside = 0.85f;
constexpr float kEquator = 0.15f;
// The share of a half's pixels left out: those where the highlight, the glass's streaks and
// reflections add most light. They are found on the same ball painted black, so the same
// pixels are read for every colour of a material and what is read moves with the colour alone.
constexpr float kGlareLeftOut = 0.25f;

struct Disc {
    glm::vec2 centre;
    float radius;
};

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    glm::vec3 Linear(size_t pixel) const {
        const uint8_t* p = &rgba[pixel * 4];
        return cs::ToLinear(glm::vec3(p[0], p[1], p[2]) / 255.0f);
    }
};

float Luminance(glm::vec3 linear) {
    return glm::dot(linear, glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

// The pixels of the disc's upper or lower half.
std::vector<size_t> HalfPixels(const Frame& frame, const Disc& disc, bool lower) {
    std::vector<size_t> pixels;
    const int top = std::max(0, static_cast<int>(disc.centre.y - disc.radius));
    const int bottom = std::min(frame.height - 1, static_cast<int>(disc.centre.y + disc.radius));
    const int left = std::max(0, static_cast<int>(disc.centre.x - disc.radius));
    const int right = std::min(frame.width - 1, static_cast<int>(disc.centre.x + disc.radius));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            glm::vec2 offset =
                glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - disc.centre;
            bool inHalf =
                lower ? offset.y > kEquator * disc.radius : offset.y < -kEquator * disc.radius;
            if (inHalf && glm::length(offset) <= kInside * disc.radius) {
                pixels.push_back(static_cast<size_t>(y) * static_cast<size_t>(frame.width) +
                                 static_cast<size_t>(x));
            }
        }
    }
    return pixels;
}

// Of a half's pixels, those the black ball shows least light on.
std::vector<size_t> WithoutGlare(std::vector<size_t> pixels, const Frame& black) {
    std::stable_sort(pixels.begin(), pixels.end(), [&black](size_t a, size_t b) {
        return Luminance(black.Linear(a)) < Luminance(black.Linear(b));
    });
    const auto kept =
        static_cast<size_t>(static_cast<float>(pixels.size()) * (1.0f - kGlareLeftOut));
    pixels.resize(std::max<size_t>(kept, pixels.empty() ? 0 : 1));
    return pixels;
}

// The mean colour of these pixels in linear light, as sRGB.
glm::vec3 MeanColor(const Frame& frame, const std::vector<size_t>& pixels) {
    glm::vec3 sum(0.0f);
    for (size_t pixel : pixels) {
        sum += frame.Linear(pixel);
    }
    return cs::ToSrgb(pixels.empty() ? sum : sum / static_cast<float>(pixels.size()));
}

// The flask whose bottom ball is measured: the filled one nearest the screen's middle.
FlaskComponent* MeasuredFlask(const Zolvan::GameData& game) {
    FlaskComponent* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (FlaskComponent* flask : game.flasks) {
        if (flask->isEmpty()) {
            continue;
        }
        BallComponent* ball = flask->Stack().front();
        glm::vec2 seen = game.camera->WorldToScreenPoint(ball->transform()->position());
        float off = std::abs(seen.x - kScreenWidth * 0.5f);
        if (off < nearest) {
            nearest = off;
            best = flask;
        }
    }
    return best;
}

Disc DiscOf(const BallComponent& ball, const engine::Camera& camera) {
    const engine::Transform* at = ball.transform();
    const auto* renderer = ball.gameObject()->GetComponent<engine::MeshRenderer>();
    glm::vec3 scale = glm::abs(at->lossyScale());
    float radius = renderer->mesh->radius * std::max({scale.x, scale.y, scale.z});
    glm::vec2 centre = camera.WorldToScreenPoint(at->position());
    glm::vec2 side =
        camera.WorldToScreenPoint(at->position() + camera.transform()->right() * radius);
    return {centre, glm::distance(centre, side)};
}

}  // namespace

std::optional<std::vector<BallSkinColors>> MeasureBallSkins(const std::string& assetsDir,
                                                            std::string& error) {
    // The game's own start-up lines are no news here; a failure to start is.
    engine::ScopedLogRecorder log;
    engine::World world;
    world.screen() = {kScreenWidth, kScreenHeight};
    world.random().Seed(1);
    std::unique_ptr<GameAssets> assets = GameAssets::Load(assetsDir, error);
    if (!assets) {
        return std::nullopt;
    }
    std::unique_ptr<GameScene> scene = GameScene::Register(world, *assets, error);
    if (!scene) {
        return std::nullopt;
    }
    std::unique_ptr<engine::HeadlessRenderer> renderer =
        engine::HeadlessRenderer::Create(assetsDir, error);
    if (!renderer) {
        return std::nullopt;
    }
    GameAssets* content = assets.get();
    renderer->SetGradientSource(
        [content](const engine::Sprite& sprite) -> std::optional<engine::Renderer::Gradient> {
            const SpriteGradient* gradient = content->gradient(sprite.name);
            if (!gradient) {
                return std::nullopt;
            }
            return engine::Renderer::Gradient{gradient->top, gradient->bottom};
        });

    // A new player's first level, settled.
    world.LoadSceneNow(0);
    for (int frame = 0; frame < 60; ++frame) {
        world.Tick(kStep);
    }
    if (world.application().failed()) {
        error = "the game scene could not start";
        for (const auto& line : log.sink().lines) {
            if (line.level == engine::LogLevel::Error) {
                error += ": " + line.message;
                break;
            }
        }
        return std::nullopt;
    }
    const Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    FlaskComponent* flask = game && game->camera ? MeasuredFlask(*game) : nullptr;
    if (!flask) {
        error = "the first level shows no ball to measure";
        return std::nullopt;
    }
    // Nothing over the ball: no screen, and no ball above it in its flask.
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
        canvas->gameObject()->SetActive(false);
    }
    BallComponent* ball = flask->Stack().front();
    for (BallComponent* above : flask->Stack()) {
        if (above != ball) {
            above->gameObject()->SetActive(false);
        }
    }
    auto* paint = ball->gameObject()->GetComponent<engine::MeshRenderer>();
    const Disc disc = DiscOf(*ball, *game->camera);

    std::vector<BallSkinColors> measured;
    Frame black;
    Frame shown;
    auto draw = [&renderer, &world](Frame& frame) {
        renderer->Render(world);
        return renderer->ReadPixels(frame.rgba, frame.width, frame.height);
    };
    for (const VisualsConfig* skin : assets->skins()->Skins()) {
        if (skin->SkinType() != VisualType::Ball) {
            continue;
        }
        BallSkinColors colors{skin->name(), {}};
        for (int k = 0; k < skin->VariantCount(); ++k) {
            SkinPainting::PaintBall(paint, *skin, k, false);
            if (!draw(shown)) {
                error = "the renderer drew no frame";
                return std::nullopt;
            }
            // The same material with no colour of its own: only the light it adds is left.
            GameExtensions::SetBlockColor(paint, {0.0f, 0.0f, 0.0f, 1.0f});
            draw(black);
            std::vector<size_t> upper = WithoutGlare(HalfPixels(shown, disc, false), black);
            std::vector<size_t> lower = WithoutGlare(HalfPixels(shown, disc, true), black);
            colors.colors.push_back({MeanColor(shown, upper), MeanColor(shown, lower)});
        }
        measured.push_back(std::move(colors));
    }
    return measured;
}

ClosestColors Closest(const BallSkinColors& skin, engine::ColorScience::Vision vision, bool shaded,
                      int colors) {
    const int count = std::min(colors, static_cast<int>(skin.colors.size()));
    std::vector<glm::vec3> lab;
    for (int i = 0; i < count; ++i) {
        const SeenBallColor& seen = skin.colors[static_cast<size_t>(i)];
        lab.push_back(
            cs::LabOfLinear(cs::AsSeenWith(vision, cs::ToLinear(shaded ? seen.shaded : seen.lit))));
    }
    ClosestColors closest;
    closest.difference = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            float difference =
                cs::Ciede2000(lab[static_cast<size_t>(i)], lab[static_cast<size_t>(j)]);
            if (difference < closest.difference) {
                closest = {i, j, difference};
            }
        }
    }
    return closest.first < 0 ? ClosestColors{} : closest;
}
