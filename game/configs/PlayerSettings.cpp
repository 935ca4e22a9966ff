#include "game/configs/PlayerSettings.hpp"

#include "engine/json/JsonReader.hpp"

engine::Json ToJson(const PlayerSettings& settings) {
    engine::Json json = engine::Json::Object();
    json.Set("sound", engine::Json::Bool(settings.sound));
    json.Set("vibration", engine::Json::Bool(settings.vibration));
    json.Set("symbols", engine::Json::Bool(settings.symbols));
    return json;
}

bool FromJson(const engine::Json& json, PlayerSettings& settings, std::string* error) {
    std::string problem;
    engine::JsonReader record("", json, problem);
    const engine::JsonField root = record.root();
    PlayerSettings read = settings;
    if (root.CheckObject()) {
        for (auto [key, value] :
             {std::pair{"sound", &read.sound}, std::pair{"vibration", &read.vibration},
              std::pair{"symbols", &read.symbols}}) {
            if (root.Has(key)) {
                *value = root[key].Bool();
            }
        }
    }
    if (record.failed()) {
        if (error) {
            *error = problem;
        }
        return false;
    }
    settings = read;
    return true;
}
