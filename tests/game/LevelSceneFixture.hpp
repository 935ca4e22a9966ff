#pragma once
// The real scene on a level written by the test: the catalogue entry the player is at is
// replaced before the start-up, so a test states exactly the board it plays on.
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/signals/GameRestartSignal.hpp"
#include "tests/game/SceneFixture.hpp"

namespace gametest {

class LevelSceneFixture : public SceneFixture {
protected:
    // Plays `puzzles` as the level at index `level` (0-based, as stored).
    void StartLevel(int level, std::vector<std::string> puzzles) {
        assets->gameConfig()->Levels().at(static_cast<size_t>(level))->puzzles = std::move(puzzles);
        StartAt(level);
    }
    // Starts the stored level `level` as the catalogue has it.
    void StartAt(int level) {
        Zolvan::PlayerData saved;
        saved.level = level;
        Save(saved);
        Start();
    }
    // Ends the attempt through the restart path and runs the next start-up.
    void Restart() {
        Zolvan::Signals::Get<GameRestartSignal>().Dispatch(true);
        Frames(2);
    }

    // A whole move by taps: lift, drop, and time for the ball to land and the flask to settle.
    void Move(size_t from, size_t to) {
        TapFlask(from);
        TapFlask(to);
        Wait(0.7);
    }

    FlaskComponent* Flask(size_t i) { return game().flasks.at(i); }

    static glm::vec4 BottomColor(FlaskComponent* flask) {
        auto* coloring = flask->gameObject()->GetComponent<FlaskColoringComponent>();
        return coloring->bottom->propertyBlock().GetColor("_Color", glm::vec4(-1.0f));
    }
    static glm::vec4 BallColor(BallComponent* ball) {
        return ball->gameObject()->GetComponent<engine::MeshRenderer>()->propertyBlock().GetColor(
            "_Color", glm::vec4(-1.0f));
    }

    std::string Text(const std::string& name) {
        for (engine::Text* text : world.FindObjectsOfType<engine::Text>(true)) {
            if (text->gameObject()->name() == name) {
                return text->text;
            }
        }
        return "<none>";
    }
    static bool Active(engine::GameObject* object) { return object->activeInHierarchy(); }
};

}  // namespace gametest
