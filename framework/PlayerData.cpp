#include "framework/PlayerData.hpp"

#include <limits>

#include "engine/json/JsonReader.hpp"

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

// Members left out keep the value they have.
void ReadInt(const engine::JsonField& object, const char* key, int32_t& out) {
    if (object.Has(key)) {
        out = static_cast<int32_t>(object[key].Number(std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    }
}

// An absent or null list stays as it is.
void ReadStrings(const engine::JsonField& object, const char* key,
                 std::optional<std::vector<std::string>>& out) {
    if (!object.Has(key) || object[key].IsNull()) {
        return;
    }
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
    json.Set("giftPercents", engine::Json::Float(data.giftPercents));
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
        ReadInt(root, "level", read.level);
        ReadInt(root, "hideSeconds", read.hideSeconds);
        ReadInt(root, "lastVoteSeconds", read.lastVoteSeconds);
        if (root.Has("currency") && root["currency"].CheckObject()) {
            const engine::JsonField currency = root["currency"];
            ReadInt(currency, "money", read.currency.money);
            ReadInt(currency, "lastMoney", read.currency.lastMoney);
        }
        ReadStrings(root, "openSkinIds", read.openSkinIds);
        ReadStrings(root, "selectedSkins", read.selectedSkins);
        if (root.Has("giftPercents")) {
            read.giftPercents = static_cast<float>(root["giftPercents"].Number(
                std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()));
        }
    }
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
