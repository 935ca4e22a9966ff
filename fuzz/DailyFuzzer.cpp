// The daily record as a device may hold it: whatever the text, the game starts with a record it
// can use and keeps aside any it could not read; what it would store reads back as the same
// record, with the same streak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/services/DailySingleton.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World world;
    engine::ScopedLogRecorder quiet;
    world.clock().Simulate(engine::MakeUtc(2027, 1, 1, 12, 0, 0));
    DailySingleton::FixToday(CalendarDate{2027, 1, 5});
    const std::string text(reinterpret_cast<const char*>(data), size);
    world.prefs().Set(DailyRecord::kKey, text);
    auto* service = engine::GameObject::Create("DailySingleton")->AddComponent<DailySingleton>();

    DailyRecord read;
    std::optional<engine::Json> original = engine::Json::Parse(text);
    const bool readable = original && FromJson(*original, read, nullptr);
    const std::string aside = std::string(DailyRecord::kKey) + ".unreadable." +
                              engine::FormatIso8601(world.clock().UtcNow());
    if ((readable && !(service->Record() == read)) ||
        (!readable && (world.prefs().Get(aside) != text || !service->Record().best.empty()))) {
        __builtin_trap();
    }

    DailyRecord solved = service->Record();
    solved.Solved(DailySingleton::Today(), 31);
    DailyRecord again;
    std::optional<engine::Json> stored = engine::Json::Parse(ToJson(solved).Dump());
    if (!stored || !FromJson(*stored, again, nullptr) || !(again == solved) ||
        again.Streak(DailySingleton::Today()) < 1 ||
        again.Streak(DailySingleton::Today()) > static_cast<int>(again.best.size())) {
        __builtin_trap();
    }
    return 0;
}
