// One authored JSON file (FLASKSORT_FUZZ_FILE: materials, sprites, skins, sounds, a config) as an
// author may write it; the rest of the assets as shipped. The content loads, or fails with one
// message naming the file, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.hpp"
#include "fuzz/FuzzAssets.hpp"
#include "fuzz/JsonMutator.hpp"
#include "game/content/GameAssets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzAssets assets(FLASKSORT_FUZZ_FILE);
    assets.Write(data, size);
    engine::World world;
    std::string error;
    std::unique_ptr<GameAssets> loaded = GameAssets::Load(assets.directory(), error);
    if (!loaded == error.empty() || error.find('\n') != std::string::npos) {
        __builtin_trap();
    }
    return 0;
}
