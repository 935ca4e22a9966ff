#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/gl/FontAtlas.hpp"
#include "engine/platform/gl/GlRenderer.hpp"
#include "game/content/StringTables.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

using engine::FontAtlas;
using engine::Text;

const std::string kMainFont = kAssets + "/" + engine::GlRenderer::kFontFile;
const std::string kCjkFont = kAssets + "/" + engine::GlRenderer::kFallbackFontFile;

std::vector<unsigned char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CjkTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        std::unique_ptr<FontAtlas::Baking> baking =
            FontAtlas::StartLoad(kMainFont, kCjkFont, error);
        ASSERT_TRUE(baking) << error;
        font_ = baking->Finish(error);
        ASSERT_TRUE(font_) << error;
        ASSERT_EQ(baking->fallbackError(), "");
    }
    static void TearDownTestSuite() { font_.reset(); }

    static std::vector<FontAtlas::Quad> Lay(const FontAtlas& font, const std::string& text,
                                            glm::vec2 box) {
        std::vector<FontAtlas::Quad> quads;
        font.Layout(text, 40.0f, {100.0f, 200.0f}, box, Text::Align::Left, quads);
        return quads;
    }
    // How many of the glyphs drawn are the '?' that stands in for a character without one.
    static int Unknown(const FontAtlas& font, const std::string& text) {
        const glm::vec2 question = Lay(font, "?", {0.0f, 0.0f}).at(0).uvMin;
        int unknown = 0;
        for (const auto& quad : Lay(font, text, {0.0f, 0.0f})) {
            unknown += quad.uvMin == question ? 1 : 0;
        }
        return unknown;
    }
    // Left-aligned lines: each starts back at the box's left, behind the glyph before it.
    static size_t Lines(const std::vector<FontAtlas::Quad>& quads) {
        size_t lines = quads.empty() ? 0 : 1;
        for (size_t i = 1; i < quads.size(); ++i) {
            lines += quads[i].min.x < quads[i - 1].min.x ? 1u : 0u;
        }
        return lines;
    }

    static inline std::unique_ptr<FontAtlas> font_;
};

// Every text of the Japanese, Korean and Chinese tables, and the picker's names, draws with
// glyphs of its own: the shipped subset holds every character they use.
TEST_F(CjkTextTest, EveryTextOfTheCjkTablesDrawsWithoutAQuestionMark) {
    EXPECT_EQ(Unknown(*font_, "\u65e5\u672c\u8a9e\u3001\ud55c\uad6d\uc5b4\uff0c\u7b80\u4f53"), 0);
    const std::map<std::string, game::StringTable> tables =
        game::LoadStringTables(kAssets + "/text");
    for (const char* tag : {"ja", "ko", "zh-Hans"}) {
        ASSERT_TRUE(tables.count(tag)) << tag;
        for (const auto& [id, text] : tables.at(tag).texts) {
            std::string drawn;
            for (char c : text) {
                if (c != '?') {  // a question the text asks
                    drawn += c;
                }
            }
            EXPECT_EQ(Unknown(*font_, drawn), 0) << tag << " " << id << ": " << text;
        }
    }
    for (const game::LanguageName& language : game::KnownLanguages()) {
        const std::string tag = language.tag;
        if (tag == "ja" || tag == "ko" || tag == "zh-Hans") {
            EXPECT_EQ(Unknown(*font_, language.name), 0) << tag;
        }
    }
    // Latin text keeps the main font's glyphs and kerning.
    std::string error;
    std::unique_ptr<FontAtlas> latin = FontAtlas::Load(kMainFont, error);
    ASSERT_TRUE(latin) << error;
    EXPECT_EQ(Lay(*font_, "AV Level 12", {0.0f, 0.0f}).back().max.x,
              Lay(*latin, "AV Level 12", {0.0f, 0.0f}).back().max.x);
    EXPECT_EQ(Unknown(*latin, "\u65e5\u672c"), 2);
}

// A CJK line has no spaces: it breaks between any two characters, never before closing
// punctuation, and stays inside its box; Korean breaks between its words.
TEST_F(CjkTextTest, ALongCjkLineWrapsInsideItsBox) {
    struct Case {
        const char* text;
        float width;
    };
    const Case cases[] = {
        // "Now tap a flask with the same colour on top, or an empty one"
        {"\u6b21\u306b\u3001\u3044\u3061\u3070\u3093\u4e0a\u304c\u540c\u3058\u8272\u306e\u30d5"
         "\u30e9\u30b9\u30b3\u304b\u3001\u7a7a\u306e\u30d5\u30e9\u30b9\u30b3\u3092\u30bf\u30c3"
         "\u30d7",
         300.0f},
        {"\u518d\u70b9\u4e00\u4e2a\u9876\u90e8\u989c\u8272\u76f8\u540c\u7684\u74f6\u5b50\uff0c"
         "\u6216\u4e00\u4e2a\u7a7a\u74f6\u5b50",
         250.0f},
        {"\uc774\uc81c \ub9e8 \uc704\uac00 \uac19\uc740 \uc0c9\uc778 \ud50c\ub77c\uc2a4\ud06c"
         "\ub098 \ube48 \ud50c\ub77c\uc2a4\ud06c\ub97c \ub204\ub974\uc138\uc694",
         300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto whole = Lay(*font_, c.text, {0.0f, 0.0f});
        ASSERT_EQ(Lines(whole), 1u);
        ASSERT_GT(whole.back().max.x - 100.0f, c.width * 2.0f);
        const auto wrapped = Lay(*font_, c.text, {c.width, 600.0f});
        EXPECT_EQ(wrapped.size(), whole.size());
        // Wrapped at its size, not shrunk as a word too wide for its box would be.
        EXPECT_FLOAT_EQ(wrapped[0].max.y - wrapped[0].min.y, whole[0].max.y - whole[0].min.y);
        EXPECT_GE(Lines(wrapped), 3u);
        for (const auto& quad : wrapped) {
            EXPECT_LE(quad.max.x, 100.0f + c.width + 1.0f);
        }
    }
    // Kinsoku: where the width falls just before the comma, its character goes down with it.
    const std::string line = "\u540c\u3058\u8272\u3001\u7a7a";  // 同じ色、空
    const float toComma = font_->LineWidth("\u540c\u3058\u8272", 40.0f);
    const auto wrapped = Lay(*font_, line, {toComma + 1.0f, 600.0f});
    ASSERT_EQ(wrapped.size(), 5u);
    EXPECT_EQ(Lines(wrapped), 2u);
    EXPECT_LT(wrapped[2].min.x, wrapped[1].min.x);  // 色 went down with its comma
    EXPECT_GT(wrapped[3].min.x, wrapped[2].min.x);
    // Korean words stay whole: the break is at a space.
    const auto korean = Lay(*font_, "\ud50c\ub77c\uc2a4\ud06c \uc5f4\uae30",
                            {font_->LineWidth("\ud50c\ub77c\uc2a4\ud06c \uc5f4", 40.0f), 600.0f});
    ASSERT_EQ(korean.size(), 6u);
    EXPECT_EQ(Lines(korean), 2u);
    EXPECT_LT(korean[4].min.x, korean[3].min.x);  // the second word begins the second line
}

// The CJK font missing or broken costs only its glyphs: one message, '?' for them, the rest of
// the text drawn as ever.
TEST_F(CjkTextTest, AMissingOrBrokenCjkFontIsOneMessageAndQuestionMarks) {
    std::vector<unsigned char> broken = Bytes(kCjkFont);
    ASSERT_GT(broken.size(), 1000u);
    broken.resize(broken.size() / 2);
    struct Case {
        const char* name;
        std::string fallback;
        bool fromFile;
        std::vector<unsigned char> bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", "/nonexistent/cjk.ttf", true, {}, "/nonexistent/cjk.ttf: cannot read"},
        {"broken", "cut.ttf", false, broken, "cut.ttf: "},
        {"not a font", "text.ttf", false, std::vector<unsigned char>(4096, 'x'), "text.ttf: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::unique_ptr<FontAtlas::Baking> baking;
        if (c.fromFile) {
            baking = FontAtlas::StartLoad(kMainFont, c.fallback, error);
        } else {
            baking = std::make_unique<FontAtlas::Baking>(Bytes(kMainFont), "main.ttf");
            baking->SetFallback(c.bytes, c.fallback);
        }
        ASSERT_TRUE(baking) << error;
        std::unique_ptr<FontAtlas> font = baking->Finish(error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(baking->fallbackError().rfind(c.message, 0), 0u) << baking->fallbackError();
        EXPECT_NE(baking->fallbackError().find("'?'"), std::string::npos);
        EXPECT_EQ(Unknown(*font, "\u65e5\u672c\u8a9e Level"), 3);
    }
}

// An atlas baked without the CJK font (the browser's, before the font has come) wants it once a
// text it lays out or measures has a character of the CJK blocks, and only then; one with the
// font never wants it, even for a character the shipped subset lacks.
TEST_F(CjkTextTest, OnlyCjkTextOnAnAtlasWithoutTheCjkFontWantsIt) {
    std::string error;
    std::unique_ptr<FontAtlas> latin = FontAtlas::Load(kMainFont, error);
    ASSERT_TRUE(latin) << error;
    EXPECT_FALSE(latin->hasFallback());
    EXPECT_TRUE(font_->hasFallback());
    struct Case {
        const char* text;
        bool wants;
    };
    const Case cases[] = {
        {"Level 12 · Café — “ok”…", false},
        {"Уровень 12 Ґ", false},
        {"Ελληνικά", false},
        // Neither font draws these: '?' either way, and no CJK font would help.
        {"☃ 😀 ÿ", false},
        {"Level 日本語", true},
        {"한국어", true},
        {"Hi。", true},
        {"！", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        latin->ForgetWishes();
        Lay(*latin, c.text, {300.0f, 300.0f});
        EXPECT_EQ(latin->wantsFallback(), c.wants);
        latin->ForgetWishes();
        latin->LineWidth(c.text, 40.0f);
        EXPECT_EQ(latin->wantsFallback(), c.wants);
        Lay(*font_, c.text, {300.0f, 300.0f});
        EXPECT_FALSE(font_->wantsFallback());
    }
    // A rare ideograph the subset lacks.
    ASSERT_EQ(Unknown(*font_, "龘"), 1);
    EXPECT_FALSE(font_->wantsFallback());
}

// The browser's start bakes only what its language writes with: ASCII always, and each other
// range of the main font that the given text touches. What it leaves out draws as '?' and is
// wished for; what it bakes draws, kerns and measures as the whole bake does, in a smaller atlas.
TEST_F(CjkTextTest, ABakeForOneLanguageLeavesOutTheRangesItDoesNotWrite) {
    std::string error;
    std::unique_ptr<FontAtlas> whole = FontAtlas::Load(kMainFont, error);
    ASSERT_TRUE(whole) << error;
    const auto bakeFor = [&](const char* text) {
        std::unique_ptr<FontAtlas::Baking> baking = FontAtlas::StartLoad(kMainFont, error);
        EXPECT_TRUE(baking) << error;
        baking->BakeOnlyFor(text);
        return baking->Finish(error);
    };
    const std::unique_ptr<FontAtlas> english = bakeFor("");
    const std::unique_ptr<FontAtlas> german = bakeFor("Gr\u00f6\u00dfe");
    ASSERT_TRUE(english && german) << error;
    EXPECT_TRUE(whole->hasEveryRange());
    EXPECT_FALSE(english->hasEveryRange());
    EXPECT_LT(english->height() * 3, whole->height());
    EXPECT_LT(english->height(), german->height());

    struct Case {
        const char* text;
        int englishUnknown;
        int germanUnknown;
    };
    const Case cases[] = {
        {"AVATAR Level 12, Wait...", 0, 0},
        {"Gr\u00f6\u00dfe", 2, 0},
        {"\u0423\u0440\u043e\u0432\u0435\u043d\u044c", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        english->ForgetWishes();
        german->ForgetWishes();
        EXPECT_EQ(Unknown(*english, c.text), c.englishUnknown);
        EXPECT_EQ(english->wantsMissingRanges(), c.englishUnknown > 0);
        EXPECT_EQ(Unknown(*german, c.text), c.germanUnknown);
        EXPECT_EQ(german->wantsMissingRanges(), c.germanUnknown > 0);
        EXPECT_FALSE(whole->wantsMissingRanges());
    }
    // Kerning and measures of what is baked are the whole bake's.
    EXPECT_FLOAT_EQ(english->LineWidth("AVATAR Tea", 40.0f), whole->LineWidth("AVATAR Tea", 40.0f));
    EXPECT_FLOAT_EQ(german->LineWidth("Gr\u00f6\u00dfe AV", 40.0f),
                    whole->LineWidth("Gr\u00f6\u00dfe AV", 40.0f));
}

// The browser bakes in parts with no long one: the CJK glyphs come in parts of their own, and
// the parts make the atlas the whole bake makes.
TEST_F(CjkTextTest, TheCjkGlyphsBakeInPartsOfTheirOwn) {
    std::string error;
    std::unique_ptr<FontAtlas::Baking> latin = FontAtlas::StartLoad(kMainFont, error);
    ASSERT_TRUE(latin) << error;
    int latinParts = 0;
    while (!latin->done() && latinParts < 100) {
        ASSERT_TRUE(latin->Next(error)) << error;
        ++latinParts;
    }
    std::unique_ptr<FontAtlas::Baking> both = FontAtlas::StartLoad(kMainFont, kCjkFont, error);
    ASSERT_TRUE(both) << error;
    int parts = 0;
    while (!both->done() && parts < 100) {
        ASSERT_TRUE(both->Next(error)) << error;
        ++parts;
    }
    EXPECT_GE(parts, latinParts + 3);
    std::unique_ptr<FontAtlas> atlas = both->Take();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->pixels(), font_->pixels());
    // The CJK glyphs are baked small and the atlas cut below them, so that it stays a texture a
    // phone holds without strain.
    EXPECT_LE(atlas->height(), 3 * atlas->width());
}

}  // namespace
}  // namespace rendertest
