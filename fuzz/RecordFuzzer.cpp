// The saved record as a player's device may hold it: whatever the text, the game starts with a
// record it can use, and what it saves next it can read back as the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/PlayerData.hpp"
#include "framework/SaveExtension.hpp"
#include "fuzz/JsonMutator.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World world;
    engine::ScopedLogRecorder quiet;
    world.prefs().Set("saveKey", std::string(reinterpret_cast<const char*>(data), size));
    const Zolvan::PlayerData loaded = Zolvan::SaveExtension::Load("saveKey", Zolvan::PlayerData{});
    if (loaded.level < 0 || loaded.currency.money < 0 ||
        !(loaded.giftPercents >= 0.0f && loaded.giftPercents <= 1.0f)) {
        __builtin_trap();
    }
    if (!Zolvan::SaveExtension::Save(loaded, "saveKey")) {
        __builtin_trap();
    }
    std::string error;
    Zolvan::PlayerData again;
    std::optional<engine::Json> json = engine::Json::Parse(*world.prefs().Get("saveKey"), &error);
    // An absent list is saved as an empty one; the game treats the two alike.
    const std::vector<std::string> none;
    if (!json || !Zolvan::FromJson(*json, again, &error) || again.level != loaded.level ||
        again.currency.money != loaded.currency.money ||
        again.openSkinIds.value_or(none) != loaded.openSkinIds.value_or(none) ||
        again.hideSeconds != loaded.hideSeconds) {
        __builtin_trap();
    }
    return 0;
}
