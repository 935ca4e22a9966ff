// A font file as an author (or a broken download) may leave it: baked into an atlas and laid out,
// or refused whole before stb_truetype reads it; and the same bytes as the font falling back for
// CJK characters, whose breakage costs only its glyphs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/gl/FontAtlas.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::vector<unsigned char> bytes(data, data + size);
    std::unique_ptr<engine::FontAtlas> atlas =
        engine::FontAtlas::FromBytes(bytes, "font.ttf", error);
    if (!atlas) {
        if (error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    std::vector<engine::FontAtlas::Quad> quads;
    atlas->Layout("Level 12\nTap a flask \xc3\xa9\xff", 48.0f, {10.0f, 10.0f}, {300.0f, 200.0f},
                  engine::Text::Align::Center, quads);
    engine::FontAtlas::Baking both(bytes, "font.ttf");
    both.SetFallback(bytes, "cjk.ttf");
    std::unique_ptr<engine::FontAtlas> withFallback = both.Finish(error);
    if (!withFallback) {
        __builtin_trap();  // the first bake took these bytes as the main font
    }
    withFallback->Layout(
        "\xe3\x83\xac\xe3\x83\x99\xe3\x83\xab 12\xe3\x80\x82\xea\xb3\xb5 \xe7\x93\xb6", 48.0f,
        {10.0f, 10.0f}, {60.0f, 200.0f}, engine::Text::Align::Left, quads);
    return 0;
}
