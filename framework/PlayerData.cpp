#include "framework/PlayerData.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"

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

// What a stored member is, as a complaint names it.
const char* Kind(const engine::Json& value) {
    switch (value.type()) {
        case engine::Json::Type::Null:
            return "null";
        case engine::Json::Type::Bool:
            return "a boolean";
        case engine::Json::Type::Int:
        case engine::Json::Type::Float:
            return "a number";
        case engine::Json::Type::String:
            return "a string";
        case engine::Json::Type::Array:
            return "an array";
        case engine::Json::Type::Object:
            break;
    }
    return "an object";
}

// Reads the record's members. The first member of a wrong kind is the problem, named with what
// it is and what it should be; the record is then refused whole, so nothing after it is read or
// reported (a member read after the problem would be blamed for it).
class RecordReading {
public:
    bool failed() const { return !problem.empty(); }

    // The member `key` of `object` when it is there and of the kind `is` accepts; null when it
    // is absent, or of a wrong kind (the problem), or once the record has failed. A null member
    // is absent when `nullIsAbsent`.
    const engine::Json* Member(const engine::Json& object, const std::string& path,
                               bool (engine::Json::*is)() const, const char* expected,
                               bool nullIsAbsent = false) {
        if (failed()) {
            return nullptr;
        }
        const size_t dot = path.rfind('.');
        const engine::Json* value =
            object.Find(dot == std::string::npos ? path : path.substr(dot + 1));
        if (!value || (nullIsAbsent && value->IsNull())) {
            return nullptr;
        }
        return Check(*value, path, is, expected) ? value : nullptr;
    }

    bool Check(const engine::Json& value, const std::string& path, bool (engine::Json::*is)() const,
               const char* expected) {
        if ((value.*is)()) {
            return true;
        }
        problem = (path.empty() ? "the record" : "\"" + path + "\"") + " is " + Kind(value) +
                  ", expected " + expected;
        return false;
    }

    // A number member, when present, held to `low` .. `high`; members left out keep their value.
    template <class T>
    void Number(const engine::Json& object, const std::string& path, T low, T high, T& out) {
        const engine::Json* member = Member(object, path, &engine::Json::IsNumber, "a number");
        if (!member) {
            return;
        }
        const double read = member->AsDouble();
        const double held = std::clamp(read, static_cast<double>(low), static_cast<double>(high));
        if (held != read) {
            repairs.push_back("The saved record's \"" + path + "\" was " + Text(read) +
                              ", which the game never saves; it reads as " + Text(held) + ".");
        }
        out = static_cast<T>(held);
    }

    // An absent or null list stays as it is.
    void Strings(const engine::Json& object, const std::string& path,
                 std::optional<std::vector<std::string>>& out) {
        const engine::Json* member = Member(object, path, &engine::Json::IsArray, "an array", true);
        if (!member) {
            return;
        }
        std::vector<std::string> strings;
        for (size_t i = 0; i < member->items().size(); ++i) {
            const engine::Json& item = member->items()[i];
            if (!Check(item, path + "[" + std::to_string(i) + "]", &engine::Json::IsString,
                       "a string")) {
                return;
            }
            strings.push_back(item.AsString());
        }
        out = std::move(strings);
    }

    std::string problem;
    // Told only when the record is taken: a refused one repairs nothing.
    std::vector<std::string> repairs;
};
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
    RecordReading reading;
    PlayerData read = data;
    if (reading.Check(json, "", &engine::Json::IsObject, "an object")) {
        reading.Number(json, "level", 0, PlayerData::kMaxLevel, read.level);
        if (const engine::Json* stars =
                reading.Member(json, "isFiveStars", &engine::Json::IsBool, "a boolean")) {
            read.isFiveStars = stars->AsBool();
        }
        reading.Number(json, "hideSeconds", -PlayerData::kSecondsLimit, PlayerData::kSecondsLimit,
                       read.hideSeconds);
        reading.Number(json, "lastVoteSeconds", -PlayerData::kSecondsLimit,
                       PlayerData::kSecondsLimit, read.lastVoteSeconds);
        if (const engine::Json* currency =
                reading.Member(json, "currency", &engine::Json::IsObject, "an object")) {
            reading.Number(*currency, "currency.money", 0, CurrencyData::kMaxMoney,
                           read.currency.money);
            reading.Number(*currency, "currency.lastMoney", 0, CurrencyData::kMaxMoney,
                           read.currency.lastMoney);
        }
        reading.Strings(json, "openSkinIds", read.openSkinIds);
        reading.Strings(json, "selectedSkins", read.selectedSkins);
        reading.Number(json, "giftPercents", 0.0f, 1.0f, read.giftPercents);
    }
    if (reading.failed()) {
        if (error) {
            *error = reading.problem;
        }
        return false;
    }
    for (const std::string& repair : reading.repairs) {
        engine::Log::Warning(repair);
    }
    data = std::move(read);
    return true;
}

}  // namespace Zolvan
