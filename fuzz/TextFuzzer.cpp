// A language's string table as a translator may write it: whatever the text, it is taken whole
// or refused with a message, and a table taken holds only ids the English has.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "game/content/PlayerText.hpp"
#include "game/content/StringTables.hpp"

namespace {

const game::StringTable& English() {
    static const game::StringTable english = [] {
        std::ifstream file(std::string(FLASKSORT_ASSETS_DIR) + "/text/en.json");
        std::ostringstream text;
        text << file.rdbuf();
        game::StringTable table;
        table.language = "en";
        std::string error;
        if (!game::ReadStringTable(text.str(), nullptr, table, error)) {
            __builtin_trap();
        }
        return table;
    }();
    return english;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ScopedLogRecorder quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::StringTable table;
    table.language = "de";
    std::string error;
    if (!game::ReadStringTable(text, &English(), table, error)) {
        if (error.empty() || !table.texts.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    game::InstallStringTables({{"de", table}});
    game::UseLanguage("de");
    // Only ids the English has, each shown in full with its places filled.
    for (const auto& [key, shown] : table.texts) {
        const std::string id = key.substr(0, key.find('#'));
        if (!English().texts.count(id) && !English().texts.count(id + "#other")) {
            __builtin_trap();
        }
    }
    for (const auto& [key, english] : English().texts) {
        const std::string id = key.substr(0, key.find('#'));
        const std::string shown =
            key == id ? game::PlayerText(id, english, {"a", "b", "c", "d"})
                      : game::PlayerCount(id, 21, english, english, {"b", "c", "d"});
        if (shown.size() > text.size() + english.size() + 64) {
            __builtin_trap();
        }
    }
    return 0;
}
