#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/gl/FontAtlas.hpp"
#include "engine/platform/gl/TrueTypeCheck.hpp"
#include "tests/render/RenderFixture.hpp"

// Fonts broken in the ways a truncated download or a hostile file would be: each is refused
// whole, with one message, before stb_truetype reads a byte of it.
namespace rendertest {
namespace {

using Bytes = std::vector<unsigned char>;

// The shipped font, and where its tables and glyphs lie, for editing a copy of it.
class Font {
public:
    Font() {
        std::ifstream in(kAssets + "/fonts/DejaVuSans-Bold.ttf", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]); }
    void Put16(size_t at, uint16_t value) {
        bytes[at] = static_cast<unsigned char>(value >> 8);
        bytes[at + 1] = static_cast<unsigned char>(value);
    }
    size_t Table(const std::string& tag) const {
        for (size_t i = 0; i < U16(4); ++i) {
            const size_t record = 12 + 16 * i;
            if (std::string(bytes.begin() + static_cast<long>(record),
                            bytes.begin() + static_cast<long>(record) + 4) == tag) {
                return static_cast<size_t>(bytes[record + 8]) << 24 |
                       static_cast<size_t>(bytes[record + 9]) << 16 |
                       static_cast<size_t>(bytes[record + 10]) << 8 |
                       static_cast<size_t>(bytes[record + 11]);
            }
        }
        ADD_FAILURE() << "no table " << tag;
        return 0;
    }
    // The shipped font keeps short glyph locations.
    size_t Glyph(size_t glyph) const { return Table("glyf") + U16(Table("loca") + 2 * glyph) * 2u; }
    size_t Glyphs() const { return U16(Table("maxp") + 4); }
    // Where the last of its tables ends.
    size_t End() const {
        size_t end = 0;
        for (size_t i = 0; i < U16(4); ++i) {
            const size_t record = 12 + 16 * i;
            auto u32 = [&](size_t at) { return static_cast<size_t>(U16(at)) << 16 | U16(at + 2); };
            end = std::max(end, u32(record + 8) + u32(record + 12));
        }
        return end;
    }
    // The first glyph with an outline whose contour count is of the given sign.
    size_t First(bool composite) const {
        for (size_t glyph = 0; glyph < Glyphs(); ++glyph) {
            const bool drawn = U16(Table("loca") + 2 * glyph + 2) > U16(Table("loca") + 2 * glyph);
            if (drawn && (static_cast<int16_t>(U16(Glyph(glyph))) < 0) == composite) {
                return glyph;
            }
        }
        ADD_FAILURE() << "no such glyph";
        return 0;
    }

    Bytes bytes;
};

TEST(TrueTypeCheck, TheShippedFontPassesAndEveryBreakageIsRefusedWithOneMessage) {
    {
        Font font;
        std::string why;
        EXPECT_TRUE(engine::CheckTrueTypeFont(font.bytes, why)) << why;
    }
    // The phrase must be one that this damage alone explains, or a font refused for some other
    // reason would pass the case.
    struct Case {
        const char* what;
        std::function<void(Font&)> edit;
        const char* why;
    };
    const Case cases[] = {
        {"cut to its header", [](Font& f) { f.bytes.resize(12); },
         "table directory that runs past"},
        {"cut in half", [](Font& f) { f.bytes.resize(f.bytes.size() / 2); },
         "lies outside the file"},
        {"one byte short of its last table", [](Font& f) { f.bytes.resize(f.End() - 1); },
         "lies outside the file"},
        {"a CFF font",
         [](Font& f) { f.bytes[0] = 'O', f.bytes[1] = 'T', f.bytes[2] = 'T', f.bytes[3] = 'O'; },
         "CFF outlines"},
        {"locations of an unknown format", [](Font& f) { f.Put16(f.Table("head") + 50, 7); },
         "unknown format 7"},
        {"ascent on its descent",
         [](Font& f) { f.Put16(f.Table("hhea") + 4, f.U16(f.Table("hhea") + 6)); },
         "not above its descent"},
        {"more metrics than glyphs",
         [](Font& f) { f.Put16(f.Table("hhea") + 34, static_cast<uint16_t>(f.Glyphs() + 1)); },
         "horizontal metrics for"},
        {"a glyph past the glyph table",
         [](Font& f) { f.Put16(f.Table("loca") + 2 * f.Glyphs(), 0xFFFF); },
         "past the end of its \"glyf\" table"},
        {"glyph locations going backwards",
         [](Font& f) {
             const size_t loca = f.Table("loca");
             size_t glyph = 1;
             // Skips locations of 0, since 0 - 1 would wrap to 0xFFFF and point past the table
             // instead of backwards.
             while (f.U16(loca + 2 * glyph) == 0) {
                 ++glyph;
             }
             // The entry after the found one becomes one less than it: a start of 50 gets an end
             // of 49.
             f.Put16(loca + 2 * (glyph + 1), static_cast<uint16_t>(f.U16(loca + 2 * glyph) - 1));
         },
         "go backwards"},
        {"a point outside its glyph's box",
         [](Font& f) {
             const size_t glyph = f.Glyph(f.First(false));
             // The box follows the contour count as xMin, yMin, xMax, yMax at bytes 2, 4, 6 and 8,
             // so this leaves it no width.
             f.Put16(glyph + 6, f.U16(glyph + 2));  // xMax = xMin
         },
         "points outside its box"},
        {"contour ends out of order",
         [](Font& f) {
             const size_t glyph = f.Glyph(f.First(false));
             f.Put16(glyph, 2);
             // Contour end points start at byte 10, two bytes each, and must rise. With the count
             // forced to 2, the second end now equals the first.
             f.Put16(glyph + 12, f.U16(glyph + 10));
         },
         "out of order"},
        {"more points than the glyph holds",
         [](Font& f) {
             const size_t glyph = f.Glyph(f.First(false));
             const size_t contours = f.U16(glyph);
             // The last end point plus one is the number of points, so 0xFFFE claims 65535 of
             // them.
             f.Put16(glyph + 10 + 2 * (contours - 1), 0xFFFE);
         },
         "run past its end"},
        {"a composite containing itself",
         [](Font& f) {
             const size_t glyph = f.First(true);
             // The first component starts after the 10-byte glyph header: flags at 10, then the
             // index of the glyph it places at 12.
             f.Put16(f.Glyph(glyph) + 12, static_cast<uint16_t>(glyph));
         },
         "contains itself"},
        {"a composite placing parts by points",
         [](Font& f) {
             const size_t at = f.Glyph(f.First(true)) + 10;
             // Bit 2 of the flags says that the component's arguments are offsets; cleared, they
             // are point numbers to be matched.
             f.Put16(at, static_cast<uint16_t>(f.U16(at) & ~2u));
         },
         "matching points"},
        {"a character map stb cannot read",
         [](Font& f) {
             const size_t cmap = f.Table("cmap");
             // 4 skips the header, 8 the first record, and 6 reaches the low half of the second
             // record's 32-bit offset. That half is enough only while the subtable starts within
             // 65535 bytes of "cmap".
             const size_t map = cmap + (f.U16(cmap + 4 + 8 + 6));  // the last record's subtable
             f.Put16(map, 2);
         },
         "format 2"},
        {"a character map naming a glyph the font lacks",
         [](Font& f) {
             const size_t cmap = f.Table("cmap");
             const size_t map = cmap + f.U16(cmap + 4 + 8 + 6);
             const size_t segments = f.U16(map + 6) / 2;
             // In a format 4 map the end codes start at 14, then come two bytes of padding, the
             // start codes and the deltas, so the deltas begin at 16 + 4 * segments: 416 for 100
             // segments. A delta is added to the character code, so 0x20 would lead to glyph
             // 0x7020.
             f.Put16(map + 16 + 4 * segments, 0x7000);  // the first segment's delta
         },
         "naming glyph"},
        {"a character map whose search values lie",
         [](Font& f) {
             const size_t cmap = f.Table("cmap");
             // Byte 12 holds the range shift, one of three header values that follow from the
             // segment count.
             f.Put16(cmap + f.U16(cmap + 4 + 8 + 6) + 12, 0x4000);
         },
         "search values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Font font;
        c.edit(font);
        std::string error;
        EXPECT_FALSE(engine::FontAtlas::FromBytes(font.bytes, "broken.ttf", error));
        // rfind from position 0 can match only at the very start, so this is a test for a prefix.
        EXPECT_EQ(error.rfind("broken.ttf: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// A font sound in itself that cannot draw the game's texts: a symbol font, whose characters sit in
// the private use area where ASCII would be, and a font lacking one character. Each is made from
// the shipped font by moving or shortening its character map's ranges (a format 4 map: segment
// ends, a pad, starts, deltas, each a 16-bit word a segment).
TEST(FontGlyphs, AFontWithoutAGlyphOfTheGamesTextsIsRefusedNamingACharacter) {
    struct Map {
        explicit Map(Font& f) : font(f) {
            const size_t cmap = f.Table("cmap");
            map = cmap + f.U16(cmap + 4 + 8 + 6);
            segments = f.U16(map + 6) / 2;
        }
        size_t End(size_t i) const { return map + 14 + 2 * i; }
        size_t Start(size_t i) const { return map + 16 + 2 * segments + 2 * i; }
        size_t Delta(size_t i) const { return map + 16 + 4 * segments + 2 * i; }
        // Moves segment i's characters by `by`, each to the glyph it had.
        void Move(size_t i, uint16_t by) {
            font.Put16(Start(i), static_cast<uint16_t>(font.U16(Start(i)) + by));
            font.Put16(End(i), static_cast<uint16_t>(font.U16(End(i)) + by));
            font.Put16(Delta(i), static_cast<uint16_t>(font.U16(Delta(i)) - by));
        }
        Font& font;
        size_t map = 0;
        size_t segments = 0;
    };
    struct Case {
        const char* what;
        std::function<void(Map&)> edit;
        std::string says;
    };
    const Case cases[] = {
        {"a symbol font",
         [](Map& m) {
             // Every segment but the map's closing 0xFFFF one, far above ASCII, in order.
             ASSERT_EQ(m.font.U16(m.Start(0)), 0x20);
             for (size_t i = 0; i + 1 < m.segments; ++i) {
                 ASSERT_LT(m.font.U16(m.End(i)), 0x3000);
                 m.Move(i, 0xC000);
             }
         },
         "symbol.ttf: has no glyph for \" \" (U+0020) and 94 more of the printable ASCII the "
         "game's texts are written in"},
        {"a font without the tilde",
         [](Map& m) {
             ASSERT_EQ(m.font.U16(m.End(0)), 0x7E);
             m.font.Put16(m.End(0), 0x7D);
         },
         "symbol.ttf: has no glyph for \"~\" (U+007E) of the printable ASCII"},
        {"a font without the letters",
         [](Map& m) {
             // Its first range ends before "A"; "[" on is moved out of reach.
             m.font.Put16(m.End(0), 0x40);
         },
         "symbol.ttf: has no glyph for \"A\" (U+0041) and 61 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Font font;
        Map map(font);
        c.edit(map);
        std::string why;
        ASSERT_TRUE(engine::CheckTrueTypeFont(font.bytes, why)) << why;
        std::string error;
        EXPECT_FALSE(engine::FontAtlas::FromBytes(font.bytes, "symbol.ttf", error));
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
    Font shipped;
    std::string error;
    EXPECT_TRUE(engine::FontAtlas::FromBytes(shipped.bytes, "shipped.ttf", error)) << error;
}

}  // namespace
}  // namespace rendertest
