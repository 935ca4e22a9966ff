// The player's settings as a device may hold them: whatever the text, the game starts with
// settings it can use and keeps aside any it could not read; a change it stores reads back as
// the same settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "fuzz/JsonMutator.hpp"
#include "game/services/SettingsSingleton.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World world;
    engine::ScopedLogRecorder quiet;
    world.clock().Simulate(engine::MakeUtc(2027, 1, 1, 12, 0, 0));
    const std::string text(reinterpret_cast<const char*>(data), size);
    world.prefs().Set(SettingsSingleton::kKey, text);
    auto* service =
        engine::GameObject::Create("SettingsSingleton")->AddComponent<SettingsSingleton>();

    PlayerSettings read;
    std::optional<engine::Json> original = engine::Json::Parse(text);
    const bool readable = original && FromJson(*original, read, nullptr);
    const std::string aside = std::string(SettingsSingleton::kKey) + ".unreadable." +
                              engine::FormatIso8601(world.clock().UtcNow());
    if ((readable && !(SettingsSingleton::Current() == read)) ||
        (!readable && world.prefs().Get(aside) != text)) {
        __builtin_trap();
    }

    PlayerSettings changed = SettingsSingleton::Current();
    changed.symbols = !changed.symbols;
    if (!service->Apply(changed)) {
        __builtin_trap();
    }
    PlayerSettings again;
    std::optional<engine::Json> stored =
        engine::Json::Parse(world.prefs().Get(SettingsSingleton::kKey).value_or(""));
    if (!stored || !FromJson(*stored, again, nullptr) || !(again == changed)) {
        __builtin_trap();
    }
    return 0;
}
