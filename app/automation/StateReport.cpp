/*
 * Turns the live game into JSON for a driver, and turns such JSON back into a solver's board.
 * ReportState calls one helper per area, and each reads the game's shared objects and sets its own
 * keys on the same answer without running a frame. What does not exist at the moment is mostly
 * written as null rather than left out, so a reader can count on the keys. StateBoard reads the
 * flasks that ReportBoard wrote, and ReportHint puts a solver's result into the same kind of
 * object.
 */
#include "app/automation/StateReport.hpp"

#include <typeindex>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/GameData.hpp"
#include "framework/UIManager.hpp"
#include "framework/ZovidozaExtensions.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/content/StringTables.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/services/DailySingleton.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/systems/DailySystem.hpp"
#include "game/systems/DeadEndSystem.hpp"
#include "game/systems/HintSystem.hpp"
#include "game/systems/MovingBallsSystem.hpp"
#include "game/ui/KeyboardFocus.hpp"
#include "sdk/ads/SimulatedRewardedVideoSdk.hpp"

namespace {

using engine::Json;
using Zolvan::Bootstrap;

// Looked up without Bootstrap::GetSystem, which logs an error for a scene that lacks it: a report
// must not change the log it may be read beside.
template <class T>
const T* FindSystem() {
    // The map is keyed by exact type, so a system registered under a derived class is not found
    // through its base. Callers have to handle null, which is the normal result in a scene without
    // that system.
    auto it = Bootstrap::systems.find(std::type_index(typeid(T)));
    return it == Bootstrap::systems.end() ? nullptr : dynamic_cast<const T*>(it->second);
}

// Before the player data exists, each of these keys is present with null, so a driver can tell
// "not loaded" from a level or a balance of 0.
void ReportPlayer(Json& answer) {
    const Zolvan::PlayerData* player = Bootstrap::playerData.get();
    answer.Set("level", player ? Json::Int(player->level) : Json());
    // Level counts from 0, so level 0 is shown as 1. It is widened to 64 bits before the addition,
    // which therefore cannot overflow an int.
    answer.Set("shownLevel", player ? Json::Int(int64_t{player->level} + 1) : Json());
    answer.Set("money", player ? Json::Int(player->currency.money) : Json());
    answer.Set("giftPercents", player ? Json::Float(player->giftPercents) : Json());
    auto strings = [](const std::optional<std::vector<std::string>>& values) {
        Json array = Json::Array();
        // A list that was never set becomes an empty array; null is kept for the case without a
        // player. The copy that value_or returns lives until the loop ends.
        for (const std::string& value : values.value_or(std::vector<std::string>{})) {
            array.Push(Json::String(value));
        }
        return array;
    };
    answer.Set("openSkinIds", player ? strings(player->openSkinIds) : Json());
    answer.Set("selectedSkins", player ? strings(player->selectedSkins) : Json());
}

void ReportBoard(Json& answer) {
    const Zolvan::GameData* game = Bootstrap::CurrentGameData();
    const auto* moving = FindSystem<MovingBallsSystem>();
    Json flasks = Json::Array();
    Json finished = Json::Array();
    // Stays null unless one of the flasks below turns out to be the lifted one.
    Json selected;
    if (game) {
        const FlaskComponent* lifted = moving ? moving->Selected() : nullptr;
        for (size_t i = 0; i < game->flasks.size(); ++i) {
            const FlaskComponent* flask = game->flasks[i];
            Json balls = Json::Array();
            for (const BallComponent* ball : flask->Stack()) {
                // Balls keep the order in which Stack() gives them. StateBoard passes the same
                // order on to the solver, so changing it here changes the board the solver sees.
                balls.Push(Json::Int(ball->Index()));
            }
            flasks.Push(std::move(balls));
            finished.Push(Json::Bool(flask->IsFinished()));
            // The lifted flask is matched by pointer and reported by its place in the list, the
            // same number that `tap flask` takes.
            if (lifted == flask) {
                selected = Json::Int(static_cast<int64_t>(i));
            }
        }
    }
    answer.Set("flasks", std::move(flasks));
    answer.Set("finished", std::move(finished));
    answer.Set("selected", std::move(selected));
    // Null without a board, where 0 means a board with no moves in its history. `busy` below makes
    // the same distinction.
    answer.Set("history",
               game ? Json::Int(static_cast<int64_t>(game->moveCommands.size())) : Json());
    answer.Set("busy", game ? Json::Bool(game->BoardBusy()) : Json());

    Json hint;
    // Hints and dead ends are looked up only while there is a board, so without one both `hint`
    // and `stuck` are null.
    const auto* hints = game ? FindSystem<HintSystem>() : nullptr;
    if (hints && hints->Shown()) {
        hint = Json::Object();
        hint.Set("from", Json::Int(hints->Shown()->move.from));
        hint.Set("to", Json::Int(hints->Shown()->move.to));
        hint.Set("optimal", Json::Bool(hints->Shown()->optimal));
    }
    answer.Set("hint", std::move(hint));
    const auto* deadEnd = game ? FindSystem<DeadEndSystem>() : nullptr;
    // Null means that nothing can judge the board, false that the system does not hold it to be
    // stuck. A driver must not read null as false.
    answer.Set("stuck", deadEnd ? Json::Bool(deadEnd->Stuck()) : Json());
}

void ReportScreens(Json& answer) {
    Json screens = Json::Array();
    for (const auto& [type, screen] : Zolvan::UIManager::stateScreens) {
        // Screens stay registered while hidden, so being in the map is not enough: the object has
        // to exist and be active, its parents included.
        if (screen->screen && screen->screen->activeInHierarchy()) {
            // A type without a name is reported by its number as a string, so the array holds
            // nothing but strings.
            screens.Push(Json::String(Zolvan::ZovidozaExtensions::GetName(type).value_or(
                std::to_string(static_cast<int>(type)))));
        }
    }
    answer.Set("screens", std::move(screens));

    Json buttons = Json::Array();
    for (const engine::Button* button : engine::UIEventSystem::VisibleButtons()) {
        Json entry = Json::Object();
        entry.Set("name", Json::String(button->gameObject()->name()));
        // Visible buttons are listed even when they cannot be clicked; a driver has to check this
        // flag before it expects `press` to have an effect.
        entry.Set("interactable", Json::Bool(button->interactable));
        entry.Set("label", Json::String(engine::UIEventSystem::LabelOf(button)));
        buttons.Push(std::move(entry));
    }
    answer.Set("buttons", std::move(buttons));

    const KeyboardFocus::Target focus = KeyboardFocus::Current();
    Json focused;
    // A focused button takes precedence over a flask, so `focus` holds one of the two keys or is
    // null. Flask 0 is a real flask, hence the test for 0 or more below.
    if (focus.button) {
        focused = Json::Object();
        focused.Set("button", Json::String(focus.button->gameObject()->name()));
    } else if (focus.flask >= 0) {
        focused = Json::Object();
        focused.Set("flask", Json::Int(focus.flask));
    }
    answer.Set("focus", std::move(focused));

    // Two texts of one name: the one drawn last, on top, is the one a player reads.
    Json texts = Json::Object();
    for (const engine::Text* text : engine::UIEventSystem::VisibleTexts()) {
        // Depends on VisibleTexts going from back to front: a later Set under the same name
        // replaces the earlier text.
        texts.Set(text->gameObject()->name(), Json::String(text->text));
    }
    answer.Set("texts", std::move(texts));
}

void ReportVideo(Json& answer, const sdk::SimulatedRewardedVideoSdk* ads) {
    // The pointer is optional, for callers that have no simulated ads to report on; they get null
    // instead of an object.
    if (!ads) {
        answer.Set("video", Json());
        return;
    }
    Json video = Json::Object();
    video.Set("playing", Json::Bool(ads->videoPlaying()));
    video.Set("secondsRemaining", Json::Number(ads->videoSecondsRemaining()));
    answer.Set("video", std::move(video));
}

// The latest announcements for a screen reader, oldest first, each with its number: a reader
// that keeps the last number it saw knows which are new.
void ReportAnnouncements(Json& answer) {
    Json said = Json::Array();
    // Numbers tell repeats apart: a reader that last saw 7 and now gets 7 and 8 has one new
    // announcement, even if both texts are equal.
    for (const engine::Application::Announcement& announcement :
         engine::World::Current().application().announcements()) {
        Json entry = Json::Object();
        entry.Set("number", Json::Int(static_cast<int64_t>(announcement.number)));
        entry.Set("text", Json::String(announcement.text));
        said.Push(std::move(entry));
    }
    answer.Set("announcements", std::move(said));
}

// The daily puzzle being played, or null: its date, the moves on the board (the solve's once
// solved), the proven fewest, the streak as of its date, and the last text shared.
void ReportDaily(Json& answer) {
    const DailySingleton* daily = DailySingleton::Instance();
    // No daily service and no puzzle in progress are treated alike: both give null.
    const DailyPuzzle::Puzzle* puzzle = daily ? daily->Puzzle() : nullptr;
    if (!puzzle) {
        answer.Set("daily", Json());
        return;
    }
    const Zolvan::GameData* game = Bootstrap::CurrentGameData();
    // Once there is a finished count it wins over the board, so later changes to the board cannot
    // alter the result. Without a count and without a board the number is 0.
    const int moves = daily->FinishedMoves().value_or(game ? DailySystem::MovesMade(*game) : 0);
    Json entry = Json::Object();
    entry.Set("date", Json::String(puzzle->date.Text()));
    entry.Set("moves", Json::Int(moves));
    entry.Set("fewest", Json::Int(puzzle->moves));
    entry.Set("streak", Json::Int(daily->Record().Streak(puzzle->date)));
    // Taken from the same optional as `moves`, so the two agree: when this is true, `moves` is the
    // solve's count.
    entry.Set("solved", Json::Bool(daily->FinishedMoves().has_value()));
    const auto& shared = engine::World::Current().application().sharedTexts();
    entry.Set("shared", shared.empty() ? Json() : Json::String(shared.back()));
    answer.Set("daily", std::move(entry));
}

void ReportSettings(Json& answer) {
    // The motion the game spares the player, also while the platform's wish decides it.
    Json settings = ToJson(SettingsSingleton::Current());
    // Has to come after ToJson, so that the value in effect is the one that stands in the report.
    settings.Set("reduceMotion", Json::Bool(SettingsSingleton::ReduceMotion()));
    answer.Set("settings", std::move(settings));
}

}  // namespace

void ReportState(Json& answer, const sdk::SimulatedRewardedVideoSdk* ads) {
    // Both the state machine and its current state are checked before the name is asked for, so a
    // report can be made before the game has entered a state.
    const std::string* state =
        Bootstrap::fsm && Bootstrap::fsm->State() ? &Bootstrap::fsm->CurrentStateName() : nullptr;
    answer.Set("state", state ? Json::String(*state) : Json());
    // The helpers write into one flat object that already holds the session's `ok`. A new key must
    // differ from those in use, or it would replace another part's value.
    ReportPlayer(answer);
    ReportBoard(answer);
    ReportScreens(answer);
    ReportVideo(answer, ads);
    ReportSettings(answer);
    answer.Set("language", Json::String(game::CurrentLanguage()));
    ReportAnnouncements(answer);
    ReportDaily(answer);
}

// The way back from ReportBoard: a driver that knows only the JSON can rebuild the board for the
// solver. Without a `flasks` key it passes on an empty list.
Board StateBoard(const engine::Json& state) {
    std::vector<std::vector<int>> slots;
    if (const engine::Json* flasks = state.Find("flasks")) {
        for (const engine::Json& flask : flasks->items()) {
            // An empty flask still gets its own empty list, so [[1,2],[],[2]] stays three flasks
            // and the solver's move numbers match the numbers on the board. The reference is good
            // only until the next emplace_back, so it is not kept beyond this turn.
            std::vector<int>& balls = slots.emplace_back();
            for (const engine::Json& ball : flask.items()) {
                balls.push_back(static_cast<int>(ball.AsInt()));
            }
        }
    }
    return LevelRules::BoardOf(slots);
}

// The fields beyond `verdict` are set only for a move, so a reader has to look at the verdict
// first. A move from flask 0 to 3 with five left gives verdict "move", from 0, to 3 and movesLeft
// 5.
engine::Json ReportHint(const Hint& hint) {
    engine::Json answer = engine::Json::Object();
    // There is no default case, so a compiler that checks enum switches can point out a verdict
    // added later; without a case of its own it would be reported as a move.
    switch (hint.verdict) {
        case Hint::Verdict::Solved:
            answer.Set("verdict", engine::Json::String("solved"));
            return answer;
        case Hint::Verdict::Lost:
            answer.Set("verdict", engine::Json::String("lost"));
            return answer;
        case Hint::Verdict::Move:
            break;
    }
    answer.Set("verdict", engine::Json::String("move"));
    answer.Set("from", engine::Json::Int(hint.move.from));
    answer.Set("to", engine::Json::Int(hint.move.to));
    answer.Set("optimal", engine::Json::Bool(hint.optimal));
    answer.Set("movesLeft", engine::Json::Int(hint.movesLeft));
    return answer;
}
