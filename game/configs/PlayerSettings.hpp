#pragma once
#include <string>

#include "engine/json/Json.hpp"

// What the player chose on the settings screen. Kept under a key of its own in the preference
// store, apart from the saved progress.
struct PlayerSettings {
    bool sound = true;
    bool vibration = true;
    // A shape per colour on every ball, for players who tell colours apart poorly.
    bool symbols = false;

    bool operator==(const PlayerSettings&) const = default;
};

// The stored form: {"sound": bool, "vibration": bool, "symbols": bool}, in this order.
engine::Json ToJson(const PlayerSettings& settings);
// Members missing from the text keep the values `settings` has, and members the game does not
// know are passed over (a later version may add some). False, leaving `settings` as it was, when
// the text is not an object or a member is not a boolean (the error says which).
bool FromJson(const engine::Json& json, PlayerSettings& settings, std::string* error);
