#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.hpp"

// How fast the balls move.
enum class GameSpeed { Slow, Normal, Fast };

// "slow", "normal" or "fast", as stored and reported.
std::string_view GameSpeedName(GameSpeed speed);

// What the player chose on the settings screen. Kept under a key of its own in the preference
// store, apart from the saved progress.
struct PlayerSettings {
    bool sound = true;
    bool vibration = true;
    // A shape per colour on every ball, for players who tell colours apart poorly.
    bool symbols = false;
    GameSpeed gameSpeed = GameSpeed::Normal;
    // Empty until the player chooses: the platform's wish for less motion (a browser's
    // prefers-reduced-motion) serves until then, whenever it changes.
    std::optional<bool> reduceMotion;
    // The language the player picked, a BCP 47 tag ("pt-BR"); empty: the device's.
    std::string language;

    bool operator==(const PlayerSettings&) const = default;
};

// The stored form: {"sound": bool, "vibration": bool, "symbols": bool, "gameSpeed": "normal",
// "reduceMotion": bool, "language": "pt-BR"}, in this order, "reduceMotion" and "language" only
// once the player has chosen.
engine::Json ToJson(const PlayerSettings& settings);
// Members missing from the text keep the values `settings` has, and members the game does not
// know are passed over (a later version may add some). False, leaving `settings` as it was, when
// the text is not an object, a switch is not a boolean, the speed is none of the three or the
// language is no tag (the error says which).
bool FromJson(const engine::Json& json, PlayerSettings& settings, std::string* error);
