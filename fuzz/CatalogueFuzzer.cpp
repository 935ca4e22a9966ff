// One file of the level catalogue (FLASKSORT_FUZZ_FILE: levels/catalogue.json, or the level pack
// it names) as an author, or a broken download, may write it: names that are paths, repeats, odd
// bytes; the rest of the levels as shipped. The catalogue loads or fails with one message,
// reading nothing outside the levels folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.hpp"
#include "fuzz/FuzzAssets.hpp"
#include "fuzz/JsonMutator.hpp"
#include "game/content/LevelCatalogue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzAssets assets(FLASKSORT_FUZZ_FILE);
    assets.Write(data, size);
    engine::World world;
    std::string error;
    std::unique_ptr<LevelCatalogue> catalogue = LevelCatalogue::Load(assets.directory(), error);
    if (!catalogue == error.empty()) {
        __builtin_trap();  // exactly one of a catalogue and a message
    }
    return 0;
}
