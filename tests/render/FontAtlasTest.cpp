#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/gl/FontAtlas.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

using engine::FontAtlas;
using engine::Text;

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = FontAtlas::Load(kAssets + "/fonts/DejaVuSans-Bold.ttf", error);
        ASSERT_TRUE(font_) << error;
    }
    // The atlas is static and would otherwise live until the program exits.
    static void TearDownTestSuite() { font_.reset(); }

    // The distinct line tops of the laid-out glyphs of `text` in a box `width` wide.
    static std::vector<FontAtlas::Quad> Lay(const std::string& text, float width,
                                            Text::Align align = Text::Align::Left) {
        std::vector<FontAtlas::Quad> quads;
        // Text of size 40 in a box whose left edge is at x = 100, which is why the expected
        // positions below start from 100.
        font_->Layout(text, 40.0f, {100.0f, 200.0f}, {width, 300.0f}, align, quads);
        return quads;
    }
    // Counts lines by sorting the glyphs' bottom edges into steps of 20, half the text size:
    // bottoms at 225 and 238 both give 11 and count as one line.
    static size_t Lines(const std::vector<FontAtlas::Quad>& quads) {
        std::set<int> baselines;
        for (const auto& quad : quads) {
            // Glyphs of one line share a baseline: their bottoms lie within a descender.
            baselines.insert(static_cast<int>(quad.max.y / 20.0f));
        }
        return baselines.size();
    }

    static inline std::unique_ptr<FontAtlas> font_;
};

TEST_F(FontAtlasTest, AMissingOrBrokenFontIsOneClearMessage) {
    std::string error;
    EXPECT_FALSE(FontAtlas::Load("/nonexistent/font.ttf", error));
    EXPECT_EQ(error, "/nonexistent/font.ttf: cannot read the file");
    EXPECT_FALSE(FontAtlas::Load(kAssets + "/scene.json", error));
    EXPECT_NE(error.find("is not a TrueType font"), std::string::npos);
}

// The browser's start bakes the font a part at a time: several parts, which make the atlas the
// whole bake makes (the same glyphs in the same places, the same pixels), and a broken font fails
// its first part with the whole bake's message and every part after it too.
TEST_F(FontAtlasTest, BakesInPartsWhatItBakesWhole) {
    std::string error;
    std::unique_ptr<FontAtlas::Baking> baking =
        FontAtlas::StartLoad(kAssets + "/fonts/DejaVuSans-Bold.ttf", error);
    ASSERT_TRUE(baking) << error;
    int parts = 0;
    while (!baking->done()) {
        ASSERT_TRUE(baking->Next(error)) << error;
        ASSERT_LT(++parts, 100);
    }
    EXPECT_GE(parts, 3);
    std::unique_ptr<FontAtlas> inParts = baking->Take();
    ASSERT_TRUE(inParts);
    EXPECT_FALSE(baking->Take());
    EXPECT_EQ(inParts->pixels(), font_->pixels());
    std::vector<FontAtlas::Quad> a;
    std::vector<FontAtlas::Quad> b;
    inParts->Layout("Level 12 · Café", 40.0f, {0.0f, 0.0f}, {500.0f, 100.0f}, Text::Align::Left, a);
    font_->Layout("Level 12 · Café", 40.0f, {0.0f, 0.0f}, {500.0f, 100.0f}, Text::Align::Left, b);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].min, b[i].min);
        EXPECT_EQ(a[i].uvMin, b[i].uvMin);
    }

    std::string wholeError;
    const std::vector<unsigned char> notAFont(64, 7);
    EXPECT_FALSE(FontAtlas::FromBytes(notAFont, "broken.ttf", wholeError));
    FontAtlas::Baking broken(notAFont, "broken.ttf");
    std::string partError;
    EXPECT_FALSE(broken.Next(partError));
    EXPECT_EQ(partError, wholeError);
    EXPECT_FALSE(broken.Next(partError));
    EXPECT_FALSE(broken.done());
    EXPECT_FALSE(broken.Take());
}

TEST_F(FontAtlasTest, LinesBreakAtNewlinesAndWrapAtTheBoxWidthBetweenWords) {
    struct Case {
        const char* text;
        float width;
        size_t lines;
        size_t glyphs;  // spaces draw nothing
    };
    const Case cases[] = {
        {"Level 12", 1000.0f, 1, 7},
        {"Level\n12", 1000.0f, 2, 7},
        {"Tap a flask to lift its top ball", 1000.0f, 1, 25},
        {"Tap a flask to lift its top ball", 340.0f, 2, 25},
        {"Tap a flask to lift its top ball", 150.0f, 4, 25},
        // Drawn as small as it may be (FittedSize's floor) and still wider: broken where it
        // overflows.
        {"Unbreakablewordwiderthanthebox", 200.0f, 3, 30},
    };
    for (const Case& c : cases) {
        auto quads = Lay(c.text, c.width);
        EXPECT_EQ(quads.size(), c.glyphs) << c.text;
        EXPECT_EQ(Lines(quads), c.lines) << c.text;
        for (const auto& quad : quads) {
            EXPECT_LE(quad.max.x, 100.0f + c.width + 4.0f) << c.text;
        }
    }
}

// A word wider than its box (a caption in a longer language) is drawn smaller until it fits,
// down to a floor; two words wrapped past the box's bottom shrink the same way; a text that fits
// keeps its size.
TEST_F(FontAtlasTest, TextTooWideForItsBoxShrinksToFitDownToAFloor) {
    const float size = 40.0f;
    const float word = font_->LineWidth("Neustart", size);
    struct Case {
        const char* text;
        glm::vec2 box;
        float least;
        float most;
    };
    const Case cases[] = {
        {"Neustart", {word + 2.0f, 60.0f}, size, size},
        {"Neustart", {word * 0.9f, 60.0f}, size * 0.8f, size * 0.9f},
        {"Neustart",
         {word * 0.3f, 60.0f},
         size * FontAtlas::kLeastShare,
         size * FontAtlas::kLeastShare / 0.95f},
        {"Neu start", {word * 0.95f, 60.0f}, size * 0.8f, size * 0.9f},
        {"Neu start", {word * 0.95f, 0.0f}, size, size},
        // A tall box would take the word split in two at full size: it shrinks rather than split.
        {"Neustart", {word * 0.9f, 400.0f}, size * 0.8f, size * 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.box.x));
        const float fitted = font_->FittedSize(c.text, size, c.box);
        EXPECT_GE(fitted, c.least - 0.01f);
        EXPECT_LE(fitted, c.most + 0.01f);
    }
    std::vector<FontAtlas::Quad> quads;
    font_->Layout("Neustart", size, {100.0f, 200.0f}, {word * 0.9f, 60.0f}, Text::Align::Center,
                  quads);
    ASSERT_FALSE(quads.empty());
    float left = 1e9f;
    float right = -1e9f;
    for (const auto& quad : quads) {
        left = std::min(left, quad.min.x);
        right = std::max(right, quad.max.x);
    }
    EXPECT_GE(left, 100.0f - 1.0f);
    EXPECT_LE(right, 100.0f + word * 0.9f + 1.0f);
}

TEST_F(FontAtlasTest, AlignmentPlacesTheLineInsideTheBox) {
    const float width = font_->LineWidth("Shop", 40.0f);
    ASSERT_GT(width, 60.0f);
    struct Case {
        Text::Align align;
        float left;  // where the line's first glyph starts, about
    };
    const Case cases[] = {{Text::Align::Left, 100.0f},
                          {Text::Align::Center, 100.0f + (500.0f - width) * 0.5f},
                          {Text::Align::Right, 600.0f - width}};
    for (const Case& c : cases) {
        auto quads = Lay("Shop", 500.0f, c.align);
        ASSERT_FALSE(quads.empty());
        // A glyph's visible edge need not lie exactly where its line starts, hence the tolerance
        // of 6.
        EXPECT_NEAR(quads.front().min.x, c.left, 6.0f) << static_cast<int>(c.align);
    }
}

TEST_F(FontAtlasTest, MalformedUtf8AndUnknownCharactersShowAsQuestionMarks) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and the b
    // would become part of it.
    auto broken =
        Lay("a\xff"
            "b\xe2\x82",
            1000.0f);
    // The stray byte shows as one question mark, and the two bytes of the unfinished sequence
    // after the b as one each.
    auto plain = Lay("a?b??", 1000.0f);
    ASSERT_EQ(broken.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        // The texture corner identifies the glyph drawn, wherever it stands in the line.
        EXPECT_EQ(broken[i].uvMin, plain[i].uvMin);
    }
    EXPECT_EQ(Lay("\xe2\x82\xac", 1000.0f).size(), 1u);  // a euro sign, not baked
}

// The translations are written in Latin with its extensions, Greek and Cyrillic, with typographic
// quotes, dashes and no-break spaces: each of those characters draws a glyph of its own, never
// the '?' of a character the atlas lacks; a hole in a baked range still falls back to '?'.
TEST_F(FontAtlasTest, LatinGreekAndCyrillicTextDrawsItsOwnGlyphs) {
    const glm::vec2 question = Lay("?", 1000.0f).at(0).uvMin;
    const char* const texts[] = {
        "Zażółć gęślą jaźń — Łódź",                    // Polish
        "Işık, ığdır, İstanbul, şeker, çay, öğün",     // Turkish, with both i's
        "Съешь же ещё этих мягких французских булок",  // Russian
        "Ґава їжак: «Щастя є!» — Йосип, Ўўѓ",          // Ukrainian and Belarusian
        "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία",           // Greek
        "\u201ENa\u201C \u2018it\u2019s\u2019 \u2013 1\u202F250\u00A0\u2026 \u201Cok\u201D",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto quads = Lay(text, 100000.0f);
        EXPECT_FALSE(quads.empty());
        for (const auto& quad : quads) {
            EXPECT_NE(quad.uvMin, question);
        }
    }
    EXPECT_EQ(Lay("\u0378", 1000.0f).at(0).uvMin, question);  // no Greek letter there
}

}  // namespace
}  // namespace rendertest
