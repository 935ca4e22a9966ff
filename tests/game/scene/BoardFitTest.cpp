#include <algorithm>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/UIManager.hpp"
#include "framework/signals/Signals.hpp"
#include "game/commands/MoveCommand.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/signals/BonusFlaskSignal.hpp"
#include "game/systems/BonusFlaskSystem.hpp"
#include "game/ui/GameUIScreen.hpp"
#include "game/ui/TutorialUIScreen.hpp"
#include "tests/game/BoardSight.hpp"
#include "tests/game/LevelSceneFixture.hpp"

// Every board fits its screen: with every bonus flask it can be given, on every phone shape from
// 9:21 to 3:4, no two flasks' tap areas overlap (each holds its glass), every flask and a ball
// lifted above it are on screen and clear of the HUD, every flask can be tapped, and every ball is
// seen well enough to tell its colour at a glance; the tutorial's hints leave the boards they
// explain in view.
namespace {

// The most flasks a level may start with; the catalogue refuses larger boards.
constexpr int kLargestBoard = LevelRules::kMaxFlasks;
// Width by height, from the slimmest phone to a tablet held upright.
const glm::ivec2 kShapes[] = {{1080, 2520}, {1080, 2340}, {1080, 1920}, {1080, 1620}, {1080, 1440}};
constexpr int kLevel = 5;  // past the tutorial
// A ball is told at a glance when this much of its disc shows past the balls and the HUD in front
// of it, and its disc is this many pixels across on a screen 1080 pixels wide (some 4 mm on a
// phone; a tablet held upright, 3:4, is more than twice a phone's width, so its 48 pixels are
// some 7 mm). The balls stacked on it in its own tube may hide no more than half of it: its
// middle shows.
constexpr float kLeastSeen = 0.6f;
constexpr float kLeastAcross = 64.0f;
constexpr float kLeastAcrossOnATablet = 48.0f;
constexpr float kLeastSeenInTube = 0.5f;

struct Box {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

class BoardFitTest : public gametest::LevelSceneFixture {
protected:
    // The flask's tap area in the world: its collider, which encloses its glass.
    static Box TapArea(FlaskComponent* flask) {
        auto* box = flask->gameObject()->GetComponent<engine::BoxCollider>();
        Box area{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
            glm::vec3 at =
                flask->transform()->TransformPoint(box->center + sign * box->size * 0.5f);
            area.min = glm::min(area.min, at);
            area.max = glm::max(area.max, at);
        }
        return area;
    }

    bool OnScreen(glm::vec3 at) {
        glm::vec2 point = game().camera->WorldToScreenPoint(at);
        return point.x >= 0.0f && point.y >= 0.0f &&
               point.x <= static_cast<float>(world.screen().width) &&
               point.y <= static_cast<float>(world.screen().height);
    }

    // Where a flask, or a ball lifted above it, shows on screen.
    engine::Canvas::Rect ScreenBounds(FlaskComponent* flask, float ballRadius) {
        Box a = TapArea(flask);
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        auto take = [&](glm::vec3 at) {
            glm::vec2 point = game().camera->WorldToScreenPoint(at);
            low = glm::min(low, point);
            high = glm::max(high, point);
        };
        for (int corner = 0; corner < 8; ++corner) {
            take({(corner & 1) ? a.max.x : a.min.x, (corner & 2) ? a.max.y : a.min.y,
                  (corner & 4) ? a.max.z : a.min.z});
        }
        glm::vec3 centre = (a.min + a.max) * 0.5f;
        take({centre.x, LiftHeight(*assets->moving(), *flask) + ballRadius, centre.z});
        return {low, high - low};
    }
    static bool Overlap(const engine::Canvas::Rect& a, const engine::Canvas::Rect& b) {
        return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
               a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
    }

    // Where the HUD draws over the board: every visible image and text of the level's screen (a
    // board of one flask has none).
    static std::vector<engine::Canvas::Rect> HudRects() {
        auto* hud = Zolvan::UIManager::GetUIScreen<GameUIScreen>();
        std::vector<engine::Canvas::Rect> rects;
        auto take = [&](const engine::Component* widget) {
            if (widget->gameObject()->activeInHierarchy() &&
                widget->transform()->IsChildOf(hud->screen->transform())) {
                rects.push_back(engine::Canvas::ScreenRect(widget->transform()));
            }
        };
        for (engine::Image* image : engine::World::Current().FindObjectsOfType<engine::Image>()) {
            take(image);
        }
        for (engine::Text* text : engine::UIEventSystem::VisibleTexts()) {
            take(text);
        }
        return rects;
    }

    // Whether a player can tell every ball's colour at a glance, one line for each way not.
    std::vector<std::string> SightProblems(const std::string& board, float ballRadius) {
        gametest::BoardSight sight(*game().camera, HudRects());
        std::vector<gametest::BoardSight::Seat> seats = sight.Measure(game().flasks, ballRadius);
        std::vector<std::string> problems;
        auto describe = [](const gametest::BoardSight::Seat& seat) {
            return "flask " + std::to_string(seat.flask) + " slot " + std::to_string(seat.slot);
        };
        auto least = [&](auto by) {
            return *std::min_element(seats.begin(), seats.end(),
                                     [&](const auto& a, const auto& b) { return by(a) < by(b); });
        };
        long hidden = std::count_if(seats.begin(), seats.end(),
                                    [](const auto& seat) { return seat.seen < kLeastSeen; });
        if (hidden > 0) {
            auto worst = least([](const auto& seat) { return seat.seen; });
            problems.push_back(board + ": " + std::to_string(hidden) + " of " +
                               std::to_string(seats.size()) + " balls show less than " +
                               std::to_string(static_cast<int>(kLeastSeen * 100)) +
                               "% of their disc, the least " + describe(worst) + " with " +
                               std::to_string(static_cast<int>(worst.seen * 100)) + "%");
        }
        long stacked = std::count_if(seats.begin(), seats.end(), [](const auto& seat) {
            return seat.seenInTube < kLeastSeenInTube;
        });
        if (stacked > 0) {
            auto worst = least([](const auto& seat) { return seat.seenInTube; });
            problems.push_back(board + ": " + std::to_string(stacked) +
                               " balls show less than half their disc under the balls stacked "
                               "on them, the least " +
                               describe(worst) + " with " +
                               std::to_string(static_cast<int>(worst.seenInTube * 100)) + "%");
        }
        auto smallest = least([](const auto& seat) { return seat.across; });
        const engine::Screen& screen = world.screen();
        const bool tablet = screen.height * 3 <= screen.width * 4;
        if (smallest.across < (tablet ? kLeastAcrossOnATablet : kLeastAcross)) {
            problems.push_back(board + ": the ball of " + describe(smallest) + " is " +
                               std::to_string(static_cast<int>(smallest.across)) +
                               " pixels across");
        }
        for (const auto& seat : seats) {
            if (seat.underHud) {
                problems.push_back(board + ": the HUD covers the ball of " + describe(seat));
            }
        }
        return problems;
    }

    // A ball's radius in its flask's own space.
    float BallRadius() {
        for (FlaskComponent* flask : game().flasks) {
            if (!flask->isEmpty()) {
                BallComponent* ball = flask->Peek();
                return ball->gameObject()->GetComponent<engine::MeshRenderer>()->mesh->radius *
                       ball->transform()->lossyScale().x / flask->transform()->lossyScale().x;
            }
        }
        return 0.0f;
    }

    // What is wrong with the board on screen now, one line each.
    std::vector<std::string> Problems(const std::string& board) {
        std::vector<std::string> problems = SightProblems(board, BallRadius());
        const auto& flasks = game().flasks;
        const float ballRadius = BallRadius() * flasks.front()->transform()->lossyScale().x;
        const std::vector<engine::Canvas::Rect> hud = HudRects();
        for (size_t i = 0; i < flasks.size(); ++i) {
            const float lift = LiftHeight(*assets->moving(), *flasks[i]);
            Box a = TapArea(flasks[i]);
            for (size_t j = i + 1; j < flasks.size(); ++j) {
                Box b = TapArea(flasks[j]);
                bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.z <= b.min.z ||
                             b.max.z <= a.min.z;
                if (!apart) {
                    problems.push_back(board + ": flasks " + std::to_string(i) + " and " +
                                       std::to_string(j) + " overlap");
                }
            }
            bool whole = true;
            for (int corner = 0; corner < 8; ++corner) {
                whole = whole && OnScreen({(corner & 1) ? a.max.x : a.min.x,
                                           (corner & 2) ? a.max.y : a.min.y,
                                           (corner & 4) ? a.max.z : a.min.z});
            }
            glm::vec3 centre = (a.min + a.max) * 0.5f;
            whole = whole && OnScreen({centre.x, lift + ballRadius, centre.z});
            if (!whole) {
                problems.push_back(board + ": flask " + std::to_string(i) +
                                   " or a ball lifted above it is off screen");
            }
            engine::Canvas::Rect bounds = ScreenBounds(flasks[i], ballRadius);
            if (std::any_of(hud.begin(), hud.end(),
                            [&](const auto& rect) { return Overlap(rect, bounds); })) {
                problems.push_back(board + ": the HUD covers flask " + std::to_string(i) +
                                   " or a ball lifted above it");
            }
            if (!FlaskTapPoint(*flasks[i], *game().camera)) {
                problems.push_back(board + ": flask " + std::to_string(i) + " cannot be tapped");
            }
        }
        return problems;
    }

    // A level of `count` flasks on a screen of this shape, then every bonus flask one by one.
    std::vector<std::string> CheckBoards(int count, glm::ivec2 shape) {
        std::vector<std::string> puzzles(static_cast<size_t>(count));
        puzzles[0] = "ab";
        world.screen() = {shape.x, shape.y};
        StartLevel(kLevel, puzzles);
        std::vector<std::string> problems;
        int bonus = Zolvan::Bootstrap::GetSystem<BonusFlaskSystem>()->maxFlasks;
        for (int extra = 0; extra <= bonus; ++extra) {
            std::ostringstream board;
            board << count << " flasks + " << extra << " on " << shape.x << "x" << shape.y;
            std::vector<std::string> found = Problems(board.str());
            problems.insert(problems.end(), found.begin(), found.end());
            Zolvan::Signals::Get<BonusFlaskSignal>().Dispatch();
            Frames(1);
        }
        return problems;
    }
};

TEST_F(BoardFitTest, EveryBoardUpToTheLargestFitsEveryScreenShape) {
    std::vector<std::string> problems;
    for (int count = 1; count <= kLargestBoard; ++count) {
        for (glm::ivec2 shape : kShapes) {
            std::vector<std::string> found = CheckBoards(count, shape);
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

// No ball of a row behind is covered by a flask in front of it: on every board size of the
// catalogue, with every bonus flask, on the phones, a tablet and a desktop's column, every place a
// ball can rest in a flask shows clear of the glass of every other flask: no ray from the eye to
// any point of the ball's disc passes through another flask's glass (its tube from rim to foot)
// before it reaches the ball.
TEST_F(BoardFitTest, NoBallOfARowBehindIsCoveredByAFlaskInFront) {
    std::set<int> counts;
    for (const LevelConfig* level : assets->gameConfig()->Levels()) {
        counts.insert(static_cast<int>(level->Puzzles().size()));
    }
    // A 360 x 640 phone at three pixels a point (also the 9:16 column a desktop window or a
    // tablet held sideways shows), a 390 x 844 one, the slimmest phone, and a tablet held upright.
    const glm::ivec2 shapes[] = {{1080, 1920}, {1170, 2532}, {1080, 2520}, {1536, 2048}};
    std::vector<std::string> problems;
    for (int count : counts) {
        for (glm::ivec2 shape : shapes) {
            std::vector<std::string> puzzles(static_cast<size_t>(count));
            puzzles[0] = "ab";
            world.screen() = {shape.x, shape.y};
            StartLevel(kLevel, puzzles);
            const float radius = BallRadius();
            int bonus = Zolvan::Bootstrap::GetSystem<BonusFlaskSystem>()->maxFlasks;
            for (int extra = 0; extra <= bonus; ++extra) {
                const engine::Camera& camera = *game().camera;
                const auto& flasks = game().flasks;
                // The glass of each flask: an upright tube from its foot (its round bottom's
                // lowest point) to its rim.
                struct Glass {
                    glm::vec2 axis;
                    float radius;
                    float foot;
                    float rim;
                };
                std::vector<Glass> glass;
                for (FlaskComponent* flask : flasks) {
                    auto* coloring = flask->gameObject()->GetComponent<FlaskColoringComponent>();
                    const engine::MeshRenderer* tube = coloring->glass.front();
                    const engine::Transform* at = tube->transform();
                    const float half = tube->mesh->height * 0.5f;
                    const glm::vec3 low = at->TransformPoint({0.0f, -half, 0.0f});
                    const glm::vec3 high = at->TransformPoint({0.0f, half, 0.0f});
                    const float r = tube->mesh->radius * at->lossyScale().x;
                    glass.push_back(
                        {{low.x, low.z}, r, std::min(low.y, high.y) - r, std::max(low.y, high.y)});
                }
                // Whether a ray from the eye meets a flask's glass before it has gone `far`.
                const glm::vec3 eye = camera.transform()->position();
                auto meets = [&](const Glass& g, glm::vec3 direction, float far) {
                    const glm::vec2 o = glm::vec2(eye.x, eye.z) - g.axis;
                    const glm::vec2 d(direction.x, direction.z);
                    const float a2 = glm::dot(d, d);
                    const float b2 = glm::dot(o, d);
                    const float disc = b2 * b2 - a2 * (glm::dot(o, o) - g.radius * g.radius);
                    if (a2 <= 0.0f || disc < 0.0f) {
                        return false;
                    }
                    for (float sign : {-1.0f, 1.0f}) {
                        const float t = (-b2 + sign * std::sqrt(disc)) / a2;
                        const float y = eye.y + t * direction.y;
                        if (t > 0.0f && t < far && y >= g.foot && y <= g.rim) {
                            return true;
                        }
                    }
                    return false;
                };
                int covered = 0;
                std::string first;
                for (size_t b = 0; b < flasks.size(); ++b) {
                    const engine::Transform* at = flasks[b]->transform();
                    const float r = radius * at->lossyScale().x;
                    for (int slot = 0; slot < flasks[b]->Max(); ++slot) {
                        const glm::vec3 centre =
                            at->TransformPoint({0.0f, 0.0f, flasks[b]->SlotHeight(slot)});
                        // Rays through the ball's disc as the eye sees it, out to its rim.
                        const glm::vec3 view = glm::normalize(centre - eye);
                        const glm::vec3 u = glm::normalize(glm::cross(view, glm::vec3(0, 1, 0)));
                        const glm::vec3 w = glm::cross(u, view);
                        bool hidden = false;
                        size_t by = 0;
                        for (float reach : {0.0f, 0.35f, 0.7f, 0.98f}) {
                            for (int step = 0; step < 24 && !hidden; ++step) {
                                const float angle = 6.2831853f * static_cast<float>(step) / 24.0f;
                                const glm::vec3 point =
                                    centre +
                                    r * reach * (u * std::cos(angle) + w * std::sin(angle));
                                const glm::vec3 direction = glm::normalize(point - eye);
                                const float far = glm::distance(point, eye) - r * 0.5f;
                                for (size_t f = 0; f < flasks.size() && !hidden; ++f) {
                                    if (f != b && meets(glass[f], direction, far)) {
                                        hidden = true;
                                        by = f;
                                    }
                                }
                            }
                        }
                        if (hidden && covered++ == 0) {
                            first = "flask " + std::to_string(b) + " slot " + std::to_string(slot) +
                                    " behind flask " + std::to_string(by);
                        }
                    }
                }
                if (covered > 0) {
                    problems.push_back(
                        std::to_string(count) + " flasks + " + std::to_string(extra) + " on " +
                        std::to_string(shape.x) + "x" + std::to_string(shape.y) + ": " +
                        std::to_string(covered) + " covered balls, the first " + first);
                }
                Zolvan::Signals::Get<BonusFlaskSignal>().Dispatch();
                Frames(1);
            }
        }
    }
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

// The notice of a board with no way out, with all its buttons, lies where no board reaches: on
// every board size of the catalogue, with every bonus flask, on the phones and a tablet, it
// covers no flask, no ball in one and no ball lifted above one.
TEST_F(BoardFitTest, TheDeadEndNoticeCoversNoBallOnAnyBoard) {
    std::set<int> counts;
    for (const LevelConfig* level : assets->gameConfig()->Levels()) {
        counts.insert(static_cast<int>(level->Puzzles().size()));
    }
    // 360 x 640 and 390 x 844 phones at three pixels a point, a tablet held upright.
    const glm::ivec2 shapes[] = {{1080, 1920}, {1170, 2532}, {1536, 2048}};
    std::vector<std::string> problems;
    for (int count : counts) {
        for (glm::ivec2 shape : shapes) {
            std::vector<std::string> puzzles(static_cast<size_t>(count));
            puzzles[0] = "ab";
            world.screen() = {shape.x, shape.y};
            StartLevel(kLevel, puzzles);
            auto* hud = Zolvan::UIManager::GetUIScreen<GameUIScreen>();
            int bonus = Zolvan::Bootstrap::GetSystem<BonusFlaskSystem>()->maxFlasks;
            for (int extra = 0; extra <= bonus; ++extra) {
                hud->ShowDeadEnd(true);
                hud->OfferDeadEndWays(true);
                const engine::Canvas::Rect notice =
                    engine::Canvas::ScreenRect(hud->deadEndNotice->transform());
                for (size_t i = 0; i < game().flasks.size(); ++i) {
                    if (Overlap(notice, ScreenBounds(game().flasks[i], BallRadius()))) {
                        problems.push_back(std::to_string(count) + " flasks + " +
                                           std::to_string(extra) + " on " +
                                           std::to_string(shape.x) + "x" + std::to_string(shape.y) +
                                           ": the notice covers flask " + std::to_string(i));
                    }
                }
                Zolvan::Signals::Get<BonusFlaskSignal>().Dispatch();
                Frames(1);
            }
        }
    }
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

TEST_F(BoardFitTest, TheTutorialsHintsLeaveTheirBoardsInView) {
    auto* tutorial = Zolvan::UIManager::GetUIScreen<TutorialUIScreen>;
    std::vector<std::string> problems;
    for (int level = 0; level < 2; ++level) {
        for (glm::ivec2 shape : kShapes) {
            world.screen() = {shape.x, shape.y};
            StartAt(level);
            ASSERT_TRUE(tutorial()->screen->activeInHierarchy()) << "level " << level;
            float ballRadius = 0.0f;
            for (FlaskComponent* flask : game().flasks) {
                if (!flask->isEmpty()) {
                    BallComponent* ball = flask->Peek();
                    ballRadius =
                        ball->gameObject()->GetComponent<engine::MeshRenderer>()->mesh->radius *
                        ball->transform()->lossyScale().x;
                }
            }
            for (engine::Text* text : engine::UIEventSystem::VisibleTexts()) {
                if (!text->transform()->IsChildOf(tutorial()->screen->transform())) {
                    continue;
                }
                engine::Canvas::Rect hint = engine::Canvas::ScreenRect(text->transform());
                for (size_t i = 0; i < game().flasks.size(); ++i) {
                    if (Overlap(hint, ScreenBounds(game().flasks[i], ballRadius))) {
                        problems.push_back("level " + std::to_string(level + 1) + " on " +
                                           std::to_string(shape.x) + "x" + std::to_string(shape.y) +
                                           ": \"" + text->text + "\" covers flask " +
                                           std::to_string(i));
                    }
                }
            }
        }
    }
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

TEST_F(BoardFitTest, EveryShippedLevelFitsEveryScreenShape) {
    // The layout follows the number of flasks only; every count the catalogue holds is tried.
    std::set<int> counts;
    for (const LevelConfig* level : assets->gameConfig()->Levels()) {
        counts.insert(static_cast<int>(level->Puzzles().size()));
    }
    ASSERT_FALSE(counts.empty());
    EXPECT_LE(*counts.rbegin(), kLargestBoard) << "a level larger than the boards proven here";
    std::vector<std::string> problems;
    for (int count : counts) {
        for (glm::ivec2 shape : kShapes) {
            std::vector<std::string> found = CheckBoards(count, shape);
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

}  // namespace
