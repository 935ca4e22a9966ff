/*
 * Converts the player's progress to JSON and back. Writing is direct, while reading works on a
 * copy: members are checked by type through the reader, numbers are pulled into their permitted
 * range, and the copy replaces the caller's record only if no problem was noted. A number out of
 * range therefore costs a warning, but a member of the wrong type rejects the whole record.
 */
#include "framework/PlayerData.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/json/JsonReader.hpp"

namespace Zolvan {

namespace {
// Both an absent and an empty list come out as [], so a round trip turns an absent list into an
// empty one.
engine::Json StringArray(const std::optional<std::vector<std::string>>& values) {
    engine::Json array = engine::Json::Array();
    if (values) {
        for (const std::string& value : *values) {
            array.Push(engine::Json::String(value));
        }
    }
    return array;
}

// Nine significant digits are enough to tell any two floats apart; longer numbers are rounded, in
// the warning text only.
std::string Text(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

// A number member, when present, held to `low` .. `high`; members left out keep their value.
template <class T>
void ReadNumber(const engine::JsonField& object, const char* key, T low, T high, T& out) {
    if (!object.Has(key)) {
        return;
    }
    // Asking for the full range of double leaves the narrowing to the clamp below, which repairs
    // and warns.
    const double read = object[key].Number(std::numeric_limits<double>::lowest(),
                                           std::numeric_limits<double>::max());
    // With limits 0 and 1, a stored 1.5 is held at 1 and a stored -0.2 at 0.
    const double held = std::clamp(read, static_cast<double>(low), static_cast<double>(high));
    if (held != read) {
        engine::Log::Warning("The saved record's \"" + object[key].field() + "\" was " +
                             Text(read) + ", which the game never saves; it reads as " +
                             Text(held) + ".");
    }
    // The seconds limit of 10^15 lies below 2^53 (about 9 * 10^15), so whole seconds pass through
    // the double unchanged.
    out = static_cast<T>(held);
}

// An absent or null list stays as it is.
void ReadStrings(const engine::JsonField& object, const char* key,
                 std::optional<std::vector<std::string>>& out) {
    if (!object.Has(key) || object[key].IsNull()) {
        return;
    }
    // Gathered apart, so the stored list replaces the old one whole instead of being appended to
    // it.
    std::vector<std::string> strings;
    for (const engine::JsonField& item : object[key].Items()) {
        strings.push_back(item.String());
    }
    out = std::move(strings);
}
}  // namespace

engine::Json ToJson(const PlayerData& data) {
    engine::Json currency = engine::Json::Object();
    currency.Set("money", engine::Json::Int(data.currency.money));
    currency.Set("lastMoney", engine::Json::Int(data.currency.lastMoney));

    engine::Json json = engine::Json::Object();
    json.Set("level", engine::Json::Int(data.level));
    json.Set("isFiveStars", engine::Json::Bool(data.isFiveStars));
    json.Set("hideSeconds", engine::Json::Int(data.hideSeconds));
    json.Set("lastVoteSeconds", engine::Json::Int(data.lastVoteSeconds));
    json.Set("currency", std::move(currency));
    json.Set("openSkinIds", StringArray(data.openSkinIds));
    json.Set("selectedSkins", StringArray(data.selectedSkins));
    // JSON has no infinity: such progress would be written as null, which no reader takes.
    const float gift = std::isfinite(data.giftPercents) ? data.giftPercents : 0.0f;
    json.Set("giftPercents", engine::Json::Float(gift));
    return json;
}

bool FromJson(const engine::Json& json, PlayerData& data, std::string* error) {
    std::string problem;
    engine::JsonReader record("", json, problem);
    const engine::JsonField root = record.root();
    PlayerData read = data;
    if (root.CheckObject()) {
        if (root.Has("isFiveStars")) {
            read.isFiveStars = root["isFiveStars"].Bool();
        }
        ReadNumber(root, "level", 0, PlayerData::kMaxLevel, read.level);
        // Moments before 2000 are negative, hence a range that reaches equally far both ways.
        ReadNumber(root, "hideSeconds", -PlayerData::kSecondsLimit, PlayerData::kSecondsLimit,
                   read.hideSeconds);
        ReadNumber(root, "lastVoteSeconds", -PlayerData::kSecondsLimit, PlayerData::kSecondsLimit,
                   read.lastVoteSeconds);
        // A missing currency is simply skipped, whereas one that is not an object counts as a
        // problem and fails the read below.
        if (root.Has("currency") && root["currency"].CheckObject()) {
            const engine::JsonField currency = root["currency"];
            ReadNumber(currency, "money", 0, CurrencyData::kMaxMoney, read.currency.money);
            ReadNumber(currency, "lastMoney", 0, CurrencyData::kMaxMoney, read.currency.lastMoney);
        }
        ReadStrings(root, "openSkinIds", read.openSkinIds);
        ReadStrings(root, "selectedSkins", read.selectedSkins);
        ReadNumber(root, "giftPercents", 0.0f, 1.0f, read.giftPercents);
    }
    // Problems met along the way are judged once, here, before anything reaches `data`.
    if (record.failed()) {
        if (error) {
            *error = problem;
        }
        return false;
    }
    data = std::move(read);
    return true;
}

}  // namespace Zolvan
