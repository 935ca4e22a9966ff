/*
 * Writes the player's settings as a JSON object and reads them back. Reading starts from a copy of
 * the settings passed in, so members absent from the JSON keep their current values. Problems
 * gather in the JsonReader while the fields are read, and the copy replaces the caller's settings
 * only if none was found.
 */
#include "game/configs/PlayerSettings.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/json/JsonReader.hpp"

namespace {
// A name's position is the number of its GameSpeed value, for writing and reading alike, so a
// change to the enum's order or size has to be made here too.
constexpr std::array<std::string_view, 3> kSpeedNames = {"slow", "normal", "fast"};
}  // namespace

std::string_view GameSpeedName(GameSpeed speed) {
    return kSpeedNames.at(static_cast<size_t>(speed));
}

engine::Json ToJson(const PlayerSettings& settings) {
    engine::Json json = engine::Json::Object();
    json.Set("sound", engine::Json::Bool(settings.sound));
    json.Set("vibration", engine::Json::Bool(settings.vibration));
    json.Set("symbols", engine::Json::Bool(settings.symbols));
    json.Set("gameSpeed", engine::Json::String(std::string(GameSpeedName(settings.gameSpeed))));
    // Left out while the player has no setting of their own; a false written here would be read
    // back as a choice.
    if (settings.reduceMotion) {
        json.Set("reduceMotion", engine::Json::Bool(*settings.reduceMotion));
    }
    if (!settings.language.empty()) {
        json.Set("language", engine::Json::String(settings.language));
    }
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
        if (root.Has("reduceMotion")) {
            read.reduceMotion = root["reduceMotion"].Bool();
        }
        if (root.Has("language")) {
            const engine::JsonField field = root["language"];
            const std::string tag = field.String();
            // Letters, digits and hyphens, as a tag is written; a tag with no table speaks
            // English, so only its form is checked here.
            const bool tagLike =
                tag.size() <= 35 &&
                (tag.empty() || std::isalpha(static_cast<unsigned char>(tag[0]))) &&
                std::all_of(tag.begin(), tag.end(),
                            [](unsigned char c) { return std::isalnum(c) != 0 || c == '-'; });
            // "pt-BR" passes, "pt_BR" fails on the underscore and "1a" on its first character. The
            // complaint about form is raised only if nothing has failed before, such as a value
            // that is not a string.
            if (tagLike) {
                read.language = tag;
            } else if (!record.failed()) {
                field.Fail("must be a language tag such as \"pt-BR\"");
            }
        }
        if (root.Has("gameSpeed")) {
            const engine::JsonField field = root["gameSpeed"];
            const std::string name = field.String();
            size_t speed = 0;
            // "fast" stops the search at 2, while an unknown name runs it to 3, the size of the
            // table, which means not found and must not be cast to a GameSpeed.
            while (speed < kSpeedNames.size() && kSpeedNames[speed] != name) {
                ++speed;
            }
            if (speed < kSpeedNames.size()) {
                read.gameSpeed = static_cast<GameSpeed>(speed);
            } else if (!record.failed()) {
                field.Fail("must be \"slow\", \"normal\" or \"fast\"");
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
