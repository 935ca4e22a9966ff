// A font file as an author (or a broken download) may leave it: baked into an atlas and laid out,
// or refused whole before stb_truetype reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/gl/FontAtlas.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::unique_ptr<engine::FontAtlas> atlas = engine::FontAtlas::FromBytes(
        std::vector<unsigned char>(data, data + size), "font.ttf", error);
    if (!atlas) {
        if (error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    std::vector<engine::FontAtlas::Quad> quads;
    atlas->Layout("Level 12\nTap a flask \xc3\xa9\xff", 48.0f, {10.0f, 10.0f}, {300.0f, 200.0f},
                  engine::Text::Align::Center, quads);
    return 0;
}
