#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.hpp"
#include "framework/CurrencyData.hpp"
#include "framework/Injectable.hpp"

namespace Zolvan {

// The player's persistent progress, shared by every system and saved as one JSON record.
class PlayerData : public Injectable {
public:
    int32_t level = 0;
    bool isFiveStars = false;
    int32_t hideSeconds = 0;
    int32_t lastVoteSeconds = 0;
    CurrencyData currency;
    // Absent until the skin loader fills them; absent and empty are treated alike.
    std::optional<std::vector<std::string>> openSkinIds;
    std::optional<std::vector<std::string>> selectedSkins;
    float giftPercents = 0.0f;
};

// The stored form: members "level", "isFiveStars", "hideSeconds", "lastVoteSeconds", "currency"
// ("money", "lastMoney"), "openSkinIds", "selectedSkins", "giftPercents", in this order. Absent
// lists are written as empty arrays.
engine::Json ToJson(const PlayerData& data);
// Reads a stored record into `data`; members missing from the text keep the values `data` has.
// Returns false, leaving `data` as it was, when the text is not a JSON object or a member has the
// wrong type (the error says which).
bool FromJson(const engine::Json& json, PlayerData& data, std::string* error);

}  // namespace Zolvan
