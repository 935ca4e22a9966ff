#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Text.hpp"

namespace engine {

// A TrueType font baked once into a white-on-transparent RGBA atlas (Latin, Greek and Cyrillic:
// kRanges), large enough that text drawn at phone sizes is sampled down, never blown up, with
// the glyphs of a second font, when given one, for what the first lacks (the CJK characters the
// string tables use); and the layout of text into a box: explicit line breaks, word wrap at the
// box width (between words, and between any two Chinese or Japanese characters but before
// closing punctuation), horizontal alignment, the block centred vertically. Laying out
// allocates nothing.
class FontAtlas {
public:
    // The pixel height (ascent to descent) the glyphs are baked at.
    static constexpr float kBakeSize = 96.0f;
    // Every caption and string the game shows is written in printable ASCII, from the space to
    // the tilde: a font lacking a glyph for any of them is refused.
    static constexpr uint32_t kRequiredFirst = 0x20;
    static constexpr uint32_t kRequiredLast = 0x7E;

    struct Quad {
        glm::vec2 min{0.0f};  // pixels, y down
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };

    // Null with one message naming the file when it cannot be read or is no font.
    static std::unique_ptr<FontAtlas> Load(const std::string& path, std::string& error);
    // The font in `data`, checked whole before it is baked (CheckTrueTypeFont); null with one
    // message starting with `name` when it is broken or lacks a glyph the game's texts need.
    static std::unique_ptr<FontAtlas> FromBytes(const std::vector<unsigned char>& data,
                                                const std::string& name, std::string& error);
    ~FontAtlas();

    // The same bake in parts, for a caller that gives its thread back between them (the
    // browser's start): the fonts checked, the main font's glyphs 32 a part, the fallback
    // font's glyphs a few hundred a part, then the atlas's pixels and kerning. Next does one part:
    // false, with the message FromBytes would give in `error`, when the font cannot be baked; once
    // done(), Take hands it over.
    class Baking {
    public:
        Baking(std::vector<unsigned char> data, std::string name);
        ~Baking();
        // The font whose glyphs stand in for the code points the main font has none for, given
        // before the first part. A fallback that is broken, or a file that cannot be read
        // (`data` empty, `why` saying why), costs only its glyphs: they show as '?', and
        // fallbackError() holds the one message saying so.
        void SetFallback(std::vector<unsigned char> data, std::string name, std::string why = "");
        // Bakes, of the main font's ranges, only printable ASCII and those holding a character
        // of `text` (UTF-8), given before the first part: a start that knows what its first
        // screens say bakes a fraction of the glyphs into a smaller atlas. The ranges left out
        // show as '?' and are wished for (wantsMissingRanges).
        void BakeOnlyFor(std::string_view text);
        const std::string& fallbackError() const { return fallbackError_; }
        Baking(const Baking&) = delete;
        Baking& operator=(const Baking&) = delete;

        bool Next(std::string& error);
        bool done() const { return atlas_ != nullptr || taken_; }
        std::unique_ptr<FontAtlas> Take();
        // Every part left, at once.
        std::unique_ptr<FontAtlas> Finish(std::string& error);

    private:
        struct Work;
        bool Begin();
        void BeginFallback();
        bool PackRange(size_t piece);
        bool PackFallback(size_t chunk);
        bool End();

        std::vector<unsigned char> data_;
        std::string name_;
        std::vector<unsigned char> fallbackData_;
        std::string fallbackName_;
        std::string fallbackError_;
        std::string onlyFor_;
        bool limited_ = false;
        std::unique_ptr<Work> work_;
        std::unique_ptr<FontAtlas> atlas_;
        size_t part_ = 0;
        int atlasHeight_ = 0;
        bool failed_ = false;
        bool taken_ = false;
        std::string error_;
    };
    // The font file read, its bake not begun; null with one message naming the file when it
    // cannot be read.
    static std::unique_ptr<Baking> StartLoad(const std::string& path, std::string& error);
    // The same with the fallback font at `fallbackPath` (SetFallback), which may be missing.
    static std::unique_ptr<Baking> StartLoad(const std::string& path,
                                             const std::string& fallbackPath, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Whether the fallback font's glyphs are baked in.
    bool hasFallback() const { return !fallbackCodes_.empty(); }
    // Whether a text laid out since ForgetFallbackWish had a character of the fallback's blocks
    // that this atlas, baked without the fallback, draws as '?': the fallback font would draw
    // it. An atlas with the fallback never wishes.
    bool wantsFallback() const { return wantsFallback_; }
    // Whether every range of the main font is baked, and whether a text laid out since
    // ForgetWishes had a character of a range left out (Baking::BakeOnlyFor).
    bool hasEveryRange() const { return missingRanges_ == 0; }
    bool wantsMissingRanges() const { return wantsRanges_; }
    void ForgetWishes() {
        wantsFallback_ = false;
        wantsRanges_ = false;
    }

    // Appends the glyph quads of `text` (UTF-8; unknown characters show as '?') drawn
    // `fontSize` pixels high into the box at `position` of `size` (pixels, y down), or smaller
    // where it would not fit (FittedSize).
    void Layout(std::string_view text, float fontSize, glm::vec2 position, glm::vec2 size,
                Text::Align align, std::vector<Quad>& out) const;
    // The size `text` is drawn at in a box of `size`: `fontSize`, or less where a word would
    // stand out past the box's sides or the lines it wraps into below its bottom (a single line
    // may be taller than its box, as captions are laid), but never under kLeastShare of it, past
    // which the text stands out rather than turning unreadable. A size of 0 on a side sets no
    // bound there.
    static constexpr float kLeastShare = 0.7f;
    float FittedSize(std::string_view text, float fontSize, glm::vec2 size) const;
    // The width of one line of text at `fontSize`, without wrapping.
    float LineWidth(std::string_view line, float fontSize) const;
    // Text drawn `fontSize` pixels high (ascent to descent) has this em, what CSS calls its font
    // size, and its capitals stand this high (the height of "H").
    float EmSize(float fontSize) const;
    float CapHeight(float fontSize) const;

private:
    struct Glyph;
    struct Line {
        size_t begin = 0;
        size_t end = 0;   // past the last character drawn
        size_t next = 0;  // where the following line starts
        float width = 0.0f;
        // Broken inside a word, which alone is wider than the box.
        bool brokenWord = false;
    };

    FontAtlas() = default;
    int GlyphIndex(uint32_t codepoint) const;
    float Kerning(int left, int right) const;
    // The line of `text` starting at `begin` that fits `maxWidth` (in bake pixels).
    Line NextLine(std::string_view text, size_t begin, float maxWidth) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<Glyph> glyphs_;            // the main font's, then the fallback's
    size_t mainGlyphs_ = 0;                // how many of glyphs_ are the main font's
    std::vector<uint32_t> fallbackCodes_;  // sorted; glyphs_[mainGlyphs_ + i] draws the i-th
    std::vector<float> kerning_;           // main glyph count squared, in bake pixels
    float ascent_ = 0.0f;                  // in bake pixels
    float lineHeight_ = 0.0f;
    float em_ = 1.0f;         // the em for a pixel of height
    float capHeight_ = 0.0f;  // likewise
    // Set while laying out, which is otherwise const and allocates nothing.
    mutable bool wantsFallback_ = false;
    mutable bool wantsRanges_ = false;
    uint32_t missingRanges_ = 0;  // a bit for each range of the main font left out
};

}  // namespace engine
