#pragma once
#include <string>
#include <vector>

namespace engine {

// Whether `font` is a TrueType font that stb_truetype reads without stepping outside it.
// stb_truetype trusts its input completely, so every table it reads is checked first: the table
// directory; head, maxp, hhea and hmtx; every glyph's outline (points, flags, coordinates inside
// the glyph's box, composite glyphs that neither loop nor nest deep); the character map stb
// chooses, down to every glyph it can name; kern and the GPOS pair adjustments stb reads. False
// with `why` saying what is wrong (a phrase to follow the file's name).
bool CheckTrueTypeFont(const std::vector<unsigned char>& font, std::string& why);

}  // namespace engine
