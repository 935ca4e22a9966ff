#pragma once
#include <climits>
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
    // The last level a player can reach: winning it again leaves the count there, so the number
    // shown (level + 1) always fits.
    static constexpr int32_t kMaxLevel = INT32_MAX - 1;
    // Moments stay within about 31 million years of 2000 either way, which any clock does.
    static constexpr int64_t kSecondsLimit = 1'000'000'000'000'000;

    int32_t level = 0;
    bool isFiveStars = false;
    // Seconds since 2000-01-01 UTC, wide enough never to wrap.
    int64_t hideSeconds = 0;
    int64_t lastVoteSeconds = 0;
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
// A number outside what the game can have saved (a negative level or balance, progress outside 0
// to 1, more coins than the ceiling) is repaired to the nearest value it could have, with a
// warning, so it can never serve as a bad index. Returns false, leaving `data` as it was, when
// the text is not a JSON object or a member has the wrong type (the error names the first such
// member, what it is and what it should be).
bool FromJson(const engine::Json& json, PlayerData& data, std::string* error);

}  // namespace Zolvan
