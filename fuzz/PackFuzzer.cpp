// levels/pack.json as an author (or a broken download) may write it, under the shipped catalogue
// that names it: the catalogue loads or fails with one message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.hpp"
#include "fuzz/FuzzAssets.hpp"
#include "fuzz/JsonMutator.hpp"
#include "game/content/LevelCatalogue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzAssets assets("levels/pack.json");
    assets.Write(data, size);
    engine::World world;
    std::string error;
    std::unique_ptr<LevelCatalogue> catalogue = LevelCatalogue::Load(assets.directory(), error);
    if (!catalogue == error.empty()) {
        __builtin_trap();  // exactly one of a catalogue and a message
    }
    return 0;
}
