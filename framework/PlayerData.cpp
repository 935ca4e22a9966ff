#include "framework/PlayerData.hpp"

#include <limits>

namespace Zolvan {

namespace {
engine::Json StringArray(const std::optional<std::vector<std::string>>& values) {
    engine::Json array = engine::Json::Array();
    if (values) {
        for (const std::string& value : *values) {
            array.Push(engine::Json::String(value));
        }
    }
    return array;
}

bool ReadInt(const engine::Json& object, const char* key, int32_t& out, std::string* error) {
    const engine::Json* value = object.Find(key);
    if (!value) {
        return true;
    }
    if (!value->IsNumber() || value->AsDouble() < std::numeric_limits<int32_t>::min() ||
        value->AsDouble() > std::numeric_limits<int32_t>::max()) {
        *error = std::string("\"") + key + "\" is not a 32-bit integer";
        return false;
    }
    out = static_cast<int32_t>(value->AsInt());
    return true;
}

bool ReadStrings(const engine::Json& object, const char* key,
                 std::optional<std::vector<std::string>>& out, std::string* error) {
    const engine::Json* value = object.Find(key);
    if (!value || value->IsNull()) {
        return true;
    }
    if (!value->IsArray()) {
        *error = std::string("\"") + key + "\" is not an array of strings";
        return false;
    }
    std::vector<std::string> strings;
    for (const engine::Json& item : value->items()) {
        if (!item.IsString()) {
            *error = std::string("\"") + key + "\" is not an array of strings";
            return false;
        }
        strings.push_back(item.AsString());
    }
    out = std::move(strings);
    return true;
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
    json.Set("giftPercents", engine::Json::Float(data.giftPercents));
    return json;
}

bool FromJson(const engine::Json& json, PlayerData& data, std::string* error) {
    std::string ignored;
    if (!error) {
        error = &ignored;
    }
    if (!json.IsObject()) {
        *error = "the record is not a JSON object";
        return false;
    }
    PlayerData read = data;
    if (const engine::Json* flag = json.Find("isFiveStars")) {
        if (!flag->IsBool()) {
            *error = "\"isFiveStars\" is not true or false";
            return false;
        }
        read.isFiveStars = flag->AsBool();
    }
    if (!ReadInt(json, "level", read.level, error) ||
        !ReadInt(json, "hideSeconds", read.hideSeconds, error) ||
        !ReadInt(json, "lastVoteSeconds", read.lastVoteSeconds, error)) {
        return false;
    }
    if (const engine::Json* currency = json.Find("currency")) {
        if (!currency->IsObject()) {
            *error = "\"currency\" is not an object";
            return false;
        }
        if (!ReadInt(*currency, "money", read.currency.money, error) ||
            !ReadInt(*currency, "lastMoney", read.currency.lastMoney, error)) {
            return false;
        }
    }
    if (!ReadStrings(json, "openSkinIds", read.openSkinIds, error) ||
        !ReadStrings(json, "selectedSkins", read.selectedSkins, error)) {
        return false;
    }
    if (const engine::Json* gift = json.Find("giftPercents")) {
        if (!gift->IsNumber()) {
            *error = "\"giftPercents\" is not a number";
            return false;
        }
        read.giftPercents = static_cast<float>(gift->AsDouble());
    }
    data = std::move(read);
    return true;
}

}  // namespace Zolvan
