#include "engine/platform/gl/FontAtlas.hpp"

#include <algorithm>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <array>
#include <cstdio>
#include <utility>

#include "engine/core/Format.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/platform/gl/TrueTypeCheck.hpp"

namespace engine {

namespace {

// Square, as wide as every WebGL 2 device draws a texture (2048 at least), so the atlas is one.
constexpr int kAtlasSize = 2048;
// The glyphs baked, as first code point and count: printable ASCII; Latin-1 and Latin
// Extended-A; Greek; Cyrillic with the Ukrainian ghe; the dashes, quotes, ellipsis and narrow
// no-break space the translations are written with. scripts/make-font cuts the shipped font to
// these same ranges. A code point in a range that the font lacks shows as the fallback.
constexpr std::array<std::pair<int, int>, 9> kRanges = {{{0x20, 95},
                                                         {0xA0, 224},
                                                         {0x384, 75},
                                                         {0x400, 96},
                                                         {0x490, 2},
                                                         {0x2013, 2},
                                                         {0x2018, 7},
                                                         {0x2026, 1},
                                                         {0x202F, 1}}};
constexpr uint32_t kFallback = '?';
// The fallback font's glyphs are baked at this share of the main font's em and drawn scaled
// back up: CJK glyphs are many and square, and at the main font's size a few hundred of them
// would take an atlas several times the main one.
constexpr float kFallbackShare = 0.6f;
// Glyphs of the fallback font baked in one part of the bake in parts.
constexpr size_t kFallbackPart = 200;
// Glyphs of the main font in one part of the bake: a few milliseconds of a phone's time.
constexpr int kPackPiece = 32;
// The most fallback glyphs baked, which bounds the atlas a font given in error can ask for; the
// shipped subset holds a few hundred, the string tables' characters.
constexpr size_t kMostFallbackGlyphs = 1500;
// The fallback font is looked into for these blocks: CJK punctuation, kana, Hangul, the unified
// ideographs and the full-width forms.
constexpr std::array<std::pair<uint32_t, uint32_t>, 7> kFallbackBlocks = {{{0x2E80, 0x2FDF},
                                                                           {0x3000, 0x33FF},
                                                                           {0x3400, 0x4DBF},
                                                                           {0x4E00, 0x9FFF},
                                                                           {0xAC00, 0xD7AF},
                                                                           {0xF900, 0xFAFF},
                                                                           {0xFF00, 0xFFEF}}};

bool InFallbackBlocks(uint32_t c) {
    return std::any_of(kFallbackBlocks.begin(), kFallbackBlocks.end(),
                       [c](const auto& block) { return c >= block.first && c <= block.second; });
}

// Characters of scripts written without spaces, where a line may break between any two.
// Hangul is not among them: Korean puts spaces between its words and breaks there.
bool BreaksAnywhere(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// A line never starts with closing punctuation, a small kana or the prolonged sound mark, nor
// ends with opening punctuation (kinsoku).
bool NoBreakBefore(uint32_t c) {
    static constexpr std::u32string_view kClosing =
        U"\u3001\u3002\uff0c\uff0e\uff01\uff1f\uff09\u300d\u300f\u3011\u3015\u3009\u300b\uff1a"
        U"\uff1b\u30fc\u30fb\uff5e\u301c\u2026\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085"
        U"\u3087\u308e\u30a1\u30a3\u30a5\u30a7\u30a9\u30c3\u30e3\u30e5\u30e7\u30ee\u30f5\u30f6"
        U"!?).,:;";
    return kClosing.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

bool NoBreakAfter(uint32_t c) {
    static constexpr std::u32string_view kOpening = U"\uff08\u300c\u300e\u3010\u3014\u3008\u300a(";
    return kOpening.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// The next code point of UTF-8 text; malformed bytes read as the fallback, one byte each.
uint32_t Decode(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    // Catches a stray continuation byte and a sequence cut off by the end of the text, so the
    // reads below stay inside it.
    if (extra < 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return kFallback;
    }
    // The mask drops the lead byte's length bits and each following byte adds six more: C3 A9
    // gives 3, then 3 * 64 + 41 = 233.
    uint32_t codepoint = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        uint8_t next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kFallback;
        }
        codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    at += static_cast<size_t>(extra) + 1;
    return codepoint;
}

}  // namespace

struct FontAtlas::Glyph {
    stbtt_packedchar packed;
    bool present = true;  // false where the font has no glyph of its own for the code point
    float scale = 1.0f;   // from the size it was baked at to the main font's bake size
};

// Defined here because destroying glyphs_ needs the complete Glyph type.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error) {
    std::unique_ptr<Baking> baking = StartLoad(path, error);
    return baking ? baking->Finish(error) : nullptr;
}

std::unique_ptr<FontAtlas> FontAtlas::FromBytes(const std::vector<unsigned char>& data,
                                                const std::string& name, std::string& error) {
    return Baking(data, name).Finish(error);
}

std::unique_ptr<FontAtlas::Baking> FontAtlas::StartLoad(const std::string& path,
                                                        std::string& error) {
    std::string read;
    std::string why;
    if (!ReadRegularFile(path, kMaxFontFileBytes, read, why)) {
        error = path + ": " + why;
        return nullptr;
    }
    return std::make_unique<Baking>(std::vector<unsigned char>(read.begin(), read.end()), path);
}

std::unique_ptr<FontAtlas::Baking> FontAtlas::StartLoad(const std::string& path,
                                                        const std::string& fallbackPath,
                                                        std::string& error) {
    std::unique_ptr<Baking> baking = StartLoad(path, error);
    if (baking) {
        std::string read;
        std::string why;
        if (!ReadRegularFile(fallbackPath, kMaxFontFileBytes, read, why)) {
            read.clear();
        }
        baking->SetFallback(std::vector<unsigned char>(read.begin(), read.end()), fallbackPath,
                            why);
    }
    return baking;
}

void FontAtlas::Baking::SetFallback(std::vector<unsigned char> data, std::string name,
                                    std::string why) {
    fallbackData_ = std::move(data);
    fallbackName_ = std::move(name);
    if (fallbackData_.empty()) {
        fallbackError_ = fallbackName_ + ": " + (why.empty() ? "is empty" : why) +
                         "; its characters show as '?'";
    }
}

void FontAtlas::Baking::BakeOnlyFor(std::string_view text) {
    onlyFor_.assign(text);
    limited_ = true;
}

struct FontAtlas::Baking::Work {
    stbtt_fontinfo info{};
    uint32_t skipped = 0;  // a bit for each range left out
    stbtt_pack_context pack{};
    bool packing = false;
    std::vector<unsigned char> alpha;
    std::vector<stbtt_packedchar> packed;
    // The ranges to bake, cut into pieces of kPackPiece glyphs, a part each.
    std::vector<stbtt_pack_range> pieces;
    // The fallback font, when it is good: its code points the main font lacks, and their
    // glyphs, packed kFallbackPart at a time.
    stbtt_fontinfo fallback{};
    std::vector<int> fallbackCodes;
    std::vector<stbtt_packedchar> fallbackPacked;
    float fallbackSize = 0.0f;  // em pixels, as stb takes a negative size
    size_t fallbackParts() const {
        return (fallbackCodes.size() + kFallbackPart - 1) / kFallbackPart;
    }
    ~Work() {
        if (packing) {
            stbtt_PackEnd(&pack);
        }
    }
};

FontAtlas::Baking::Baking(std::vector<unsigned char> data, std::string name)
    : data_(std::move(data)), name_(std::move(name)), work_(std::make_unique<Work>()) {}

FontAtlas::Baking::~Baking() = default;

std::unique_ptr<FontAtlas> FontAtlas::Baking::Finish(std::string& error) {
    while (!done()) {
        if (!Next(error)) {
            return nullptr;
        }
    }
    return Take();
}

std::unique_ptr<FontAtlas> FontAtlas::Baking::Take() {
    if (!done()) {
        return nullptr;
    }
    taken_ = true;
    return std::move(atlas_);
}

bool FontAtlas::Baking::Next(std::string& error) {
    if (failed_) {
        error = error_;
        return false;
    }
    if (done()) {
        return true;
    }
    const size_t fallbackParts = work_->fallbackParts();
    const size_t pieces = work_->pieces.size();
    const bool ok = part_ == 0                        ? Begin()
                    : part_ <= pieces                 ? PackRange(part_ - 1)
                    : part_ <= pieces + fallbackParts ? PackFallback(part_ - 1 - pieces)
                                                      : End();
    ++part_;
    if (!ok) {
        failed_ = true;
        error = error_;
    }
    return ok;
}

bool FontAtlas::Baking::Begin() {
    // stb_truetype trusts its input: a font must prove it stays inside itself first.
    std::string why;
    if (!CheckTrueTypeFont(data_, why)) {
        error_ = name_ + ": " + why;
        return false;
    }
    stbtt_fontinfo& info = work_->info;
    if (!stbtt_InitFont(&info, data_.data(), 0)) {
        error_ = name_ + ": is not a TrueType font";
        return false;
    }
    // A font that draws only symbols would turn every caption blank: each character the game's
    // texts are written in must have a glyph of its own.
    int missing = 0;
    uint32_t firstMissing = 0;
    for (uint32_t c = kRequiredFirst; c <= kRequiredLast; ++c) {
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) == 0 && missing++ == 0) {
            firstMissing = c;
        }
    }
    if (missing > 0) {
        char code[16];  // "U+" and up to eight hex digits, as the compiler counts an unsigned
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(firstMissing));
        error_ = name_ + ": has no glyph for " +
                 QuoteInput(std::string(1, static_cast<char>(firstMissing))) + " (" + code + ")" +
                 (missing > 1 ? " and " + std::to_string(missing - 1) + " more" : "") +
                 " of the printable ASCII the game's texts are written in";
        return false;
    }
    BeginFallback();
    // The fallback's glyphs go below the main font's, in rows enough for them with room to
    // spare for the packer's waste.
    const float cell = work_->fallbackSize * 1.1f + 6.0f;
    const auto extraRows = static_cast<int>(static_cast<float>(work_->fallbackCodes.size()) * 1.4f *
                                            cell * cell / static_cast<float>(kAtlasSize));
    atlasHeight_ = kAtlasSize + (extraRows + 255) / 256 * 256;
    work_->alpha.assign(static_cast<size_t>(kAtlasSize) * static_cast<size_t>(atlasHeight_), 0);
    int count = 0;
    for (const auto& range : kRanges) {
        count += range.second;
    }
    work_->packed.resize(static_cast<size_t>(count));
    if (limited_) {
        // The first range is printable ASCII, which is always wanted.
        work_->skipped = ((1u << kRanges.size()) - 1u) & ~1u;
        for (size_t at = 0; at < onlyFor_.size();) {
            const uint32_t c = Decode(onlyFor_, at);
            for (size_t i = 0; i < kRanges.size(); ++i) {
                const auto start = static_cast<uint32_t>(kRanges[i].first);
                if (c >= start && c < start + static_cast<uint32_t>(kRanges[i].second)) {
                    work_->skipped &= ~(1u << i);
                }
            }
        }
    }
    int offset = 0;
    for (size_t i = 0; i < kRanges.size(); ++i) {
        for (int at = 0; (work_->skipped & (1u << i)) == 0 && at < kRanges[i].second;
             at += kPackPiece) {
            stbtt_pack_range piece{};
            piece.font_size = kBakeSize;
            piece.first_unicode_codepoint_in_range = kRanges[i].first + at;
            piece.num_chars = std::min(kPackPiece, kRanges[i].second - at);
            piece.chardata_for_range = work_->packed.data() + offset + at;
            work_->pieces.push_back(piece);
        }
        offset += kRanges[i].second;
    }
    // Wide padding keeps neighbours apart in the smaller mipmap levels.
    work_->packing = stbtt_PackBegin(&work_->pack, work_->alpha.data(), kAtlasSize, atlasHeight_, 0,
                                     6, nullptr) != 0;
    if (!work_->packing) {
        error_ = name_ + ": its glyphs do not fit the font atlas";
        return false;
    }
    return true;
}

void FontAtlas::Baking::BeginFallback() {
    if (fallbackData_.empty()) {
        return;
    }
    std::string why;
    stbtt_fontinfo& fallback = work_->fallback;
    if (!CheckTrueTypeFont(fallbackData_, why)) {
        fallbackError_ = fallbackName_ + ": " + why + "; its characters show as '?'";
    } else if (!stbtt_InitFont(&fallback, fallbackData_.data(), 0)) {
        fallbackError_ = fallbackName_ + ": is not a TrueType font; its characters show as '?'";
    }
    if (!fallbackError_.empty()) {
        fallbackData_.clear();
        return;
    }
    for (const auto& block : kFallbackBlocks) {
        for (uint32_t c = block.first; c <= block.second; ++c) {
            if (stbtt_FindGlyphIndex(&fallback, static_cast<int>(c)) != 0) {
                work_->fallbackCodes.push_back(static_cast<int>(c));
            }
            if (work_->fallbackCodes.size() > kMostFallbackGlyphs) {
                work_->fallbackCodes.pop_back();
                fallbackError_ = fallbackName_ + ": has more than " +
                                 std::to_string(kMostFallbackGlyphs) +
                                 " CJK characters; those past them show as '?'";
                break;
            }
        }
    }
    // The same em as the main font's, at kFallbackShare of its bake size.
    const stbtt_fontinfo& info = work_->info;
    const float mainEm =
        stbtt_ScaleForPixelHeight(&info, kBakeSize) / stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    work_->fallbackSize = mainEm * kFallbackShare;
    work_->fallbackPacked.resize(work_->fallbackCodes.size());
}

bool FontAtlas::Baking::PackFallback(size_t chunk) {
    const size_t first = chunk * kFallbackPart;
    const size_t count = std::min(kFallbackPart, work_->fallbackCodes.size() - first);
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(work_->fallbackSize);
    range.array_of_unicode_codepoints = work_->fallbackCodes.data() + first;
    range.num_chars = static_cast<int>(count);
    range.chardata_for_range = work_->fallbackPacked.data() + first;
    if (stbtt_PackFontRanges(&work_->pack, fallbackData_.data(), 0, &range, 1) == 0) {
        // Whatever of it was packed still draws; the rest shows as '?'.
        fallbackError_ = fallbackName_ + ": its glyphs do not fit the font atlas";
        work_->fallbackCodes.resize(first);
        work_->fallbackPacked.resize(first);
    }
    return true;
}

bool FontAtlas::Baking::PackRange(size_t piece) {
    // One piece at a time into the same atlas: the packer keeps its place between them.
    if (stbtt_PackFontRanges(&work_->pack, data_.data(), 0, &work_->pieces[piece], 1) == 0) {
        error_ = name_ + ": its glyphs do not fit the font atlas";
        return false;
    }
    return true;
}

bool FontAtlas::Baking::End() {
    stbtt_PackEnd(&work_->pack);
    work_->packing = false;
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->width_ = kAtlasSize;
    // Cut below the last row a glyph was packed into: the room left for the packer's waste is
    // not kept.
    int used = 0;
    for (const stbtt_packedchar& glyph : work_->packed) {
        used = std::max(used, static_cast<int>(glyph.y1));
    }
    for (const stbtt_packedchar& glyph : work_->fallbackPacked) {
        used = std::max(used, static_cast<int>(glyph.y1));
    }
    atlas->height_ = std::min(atlasHeight_, std::max(kAtlasSize, (used + 8 + 63) / 64 * 64));
    if (work_->skipped != 0) {
        // Only part of the glyphs: only the rows they take, and the atlas a fraction of its size.
        atlas->height_ = std::min(atlasHeight_, (used + 8 + 63) / 64 * 64);
    }
    std::vector<unsigned char>& alpha = work_->alpha;
    alpha.resize(static_cast<size_t>(atlas->width_) * static_cast<size_t>(atlas->height_));
    // White, the coverage in alpha: filled white whole, then only every fourth byte written.
    atlas->pixels_.assign(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) {
        atlas->pixels_[i * 4 + 3] = alpha[i];
    }
    for (const stbtt_packedchar& glyph : work_->packed) {
        atlas->glyphs_.push_back({glyph, true, 1.0f});
    }
    atlas->mainGlyphs_ = atlas->glyphs_.size();
    const float fallbackScale = 1.0f / kFallbackShare;
    for (size_t i = 0; i < work_->fallbackCodes.size(); ++i) {
        atlas->glyphs_.push_back({work_->fallbackPacked[i], true, fallbackScale});
        atlas->fallbackCodes_.push_back(static_cast<uint32_t>(work_->fallbackCodes[i]));
    }

    const stbtt_fontinfo& info = work_->info;
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    atlas->lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;
    atlas->em_ =
        stbtt_ScaleForPixelHeight(&info, 1.0f) / stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    if (stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1)) {
        atlas->capHeight_ = static_cast<float>(y1) * stbtt_ScaleForPixelHeight(&info, 1.0f);
    }
    std::vector<int> codepoints;
    std::vector<size_t> baked;  // the main glyphs with a picture in the atlas
    for (size_t i = 0; i < kRanges.size(); ++i) {
        const bool skipped = (work_->skipped & (1u << i)) != 0;
        for (int c = kRanges[i].first; c < kRanges[i].first + kRanges[i].second; ++c) {
            codepoints.push_back(skipped ? 0 : stbtt_FindGlyphIndex(&info, c));
            atlas->glyphs_[codepoints.size() - 1].present = codepoints.back() != 0;
            if (codepoints.back() != 0) {
                baked.push_back(codepoints.size() - 1);
            }
        }
    }
    atlas->missingRanges_ = work_->skipped;
    // Only pairs of glyphs that are there: a quarter of a million look-ups for every range, a
    // few thousand for ASCII alone.
    atlas->kerning_.assign(codepoints.size() * codepoints.size(), 0.0f);
    for (size_t a : baked) {
        for (size_t b : baked) {
            atlas->kerning_[a * codepoints.size() + b] =
                static_cast<float>(stbtt_GetGlyphKernAdvance(&info, codepoints[a], codepoints[b])) *
                scale;
        }
    }
    work_.reset();
    atlas_ = std::move(atlas);
    return true;
}

int FontAtlas::GlyphIndex(uint32_t codepoint) const {
    int first = 0;
    for (size_t i = 0; i < kRanges.size(); ++i) {
        const auto start = static_cast<uint32_t>(kRanges[i].first);
        if (codepoint >= start && codepoint < start + static_cast<uint32_t>(kRanges[i].second)) {
            const int glyph = first + static_cast<int>(codepoint - start);
            if (glyphs_[static_cast<size_t>(glyph)].present) {
                return glyph;
            }
            wantsRanges_ = wantsRanges_ || (missingRanges_ & (1u << i)) != 0;
            return GlyphIndex(kFallback);
        }
        first += kRanges[i].second;
    }
    if (fallbackCodes_.empty()) {
        wantsFallback_ = wantsFallback_ || InFallbackBlocks(codepoint);
        return GlyphIndex(kFallback);
    }
    const auto found = std::lower_bound(fallbackCodes_.begin(), fallbackCodes_.end(), codepoint);
    if (found != fallbackCodes_.end() && *found == codepoint) {
        return static_cast<int>(mainGlyphs_) + static_cast<int>(found - fallbackCodes_.begin());
    }
    return GlyphIndex(kFallback);
}

float FontAtlas::Kerning(int left, int right) const {
    const auto a = static_cast<size_t>(left);
    const auto b = static_cast<size_t>(right);
    return left < 0 || a >= mainGlyphs_ || b >= mainGlyphs_ ? 0.0f : kerning_[a * mainGlyphs_ + b];
}

FontAtlas::Line FontAtlas::NextLine(std::string_view text, size_t begin, float maxWidth) const {
    Line line{begin, begin, text.size(), 0.0f};
    float x = 0.0f;
    int previous = -1;
    uint32_t previousCode = 0;
    // The last place seen on this line where it may break: a space, or between two characters
    // of a script written without spaces; where it is broken when a word runs past the width.
    Line atSpace{begin, begin, begin, -1.0f};
    size_t at = begin;
    while (at < text.size()) {
        size_t start = at;
        uint32_t codepoint = Decode(text, at);
        if (start > begin && BreaksAnywhere(previousCode) && BreaksAnywhere(codepoint) &&
            !NoBreakBefore(codepoint) && !NoBreakAfter(previousCode)) {
            atSpace = {begin, start, start, x};
        }
        if (codepoint == '\n') {
            line.end = start;
            line.next = at;
            line.width = x;
            return line;
        }
        int glyph = GlyphIndex(codepoint);
        const Glyph& drawn = glyphs_[static_cast<size_t>(glyph)];
        float advance = Kerning(previous, glyph) + drawn.packed.xadvance * drawn.scale;
        if (codepoint == ' ') {
            atSpace = {begin, start, at, x};
        } else if (x + advance > maxWidth && start > begin) {
            if (atSpace.width >= 0.0f) {
                return atSpace;
            }
            // One word wider than the box: broken where it overflows.
            return {begin, start, start, x, true};
        }
        x += advance;
        previous = glyph;
        previousCode = codepoint;
    }
    line.end = text.size();
    line.width = x;
    return line;
}

float FontAtlas::EmSize(float fontSize) const {
    return fontSize * em_;
}

float FontAtlas::CapHeight(float fontSize) const {
    return fontSize * capHeight_;
}

// Measures up to the first line break, if there is one; 192 bake pixels at font size 24 come to
// 48.
float FontAtlas::LineWidth(std::string_view line, float fontSize) const {
    return NextLine(line, 0, 1e30f).width * fontSize / kBakeSize;
}

float FontAtlas::FittedSize(std::string_view text, float fontSize, glm::vec2 size) const {
    const auto fits = [&](float tried) {
        const float scale = tried / kBakeSize;
        const float maxWidth = size.x > 0.0f ? size.x / scale : 1e30f;
        float widest = 0.0f;
        int lines = 0;
        for (size_t at = 0; at < text.size(); ++lines) {
            const Line line = NextLine(text, at, maxWidth);
            // A word split across lines reads as two: smaller type is better.
            if (line.brokenWord) {
                return false;
            }
            widest = std::max(widest, line.width);
            at = line.next;
        }
        // A hair of slack, so that a text that fits is never shrunk by rounding.
        const bool across = size.x <= 0.0f || widest * scale <= size.x + 0.5f;
        const bool down = size.y <= 0.0f || lines <= 1 ||
                          static_cast<float>(lines) * lineHeight_ * scale <= size.y + 0.5f;
        return across && down;
    };
    float tried = fontSize;
    while (!fits(tried) && tried * 0.95f >= fontSize * kLeastShare) {
        tried *= 0.95f;
    }
    return tried;
}

void FontAtlas::Layout(std::string_view text, float fontSize, glm::vec2 position, glm::vec2 size,
                       Text::Align align, std::vector<Quad>& out) const {
    if (text.empty() || fontSize <= 0.0f) {
        return;
    }
    fontSize = FittedSize(text, fontSize, size);
    const float scale = fontSize / kBakeSize;
    const float maxWidth = size.x > 0.0f ? size.x / scale : 1e30f;
    int lines = text.back() == '\n' ? 1 : 0;
    for (size_t at = 0; at < text.size(); ++lines) {
        at = NextLine(text, at, maxWidth).next;
    }
    float top = position.y + (size.y - static_cast<float>(lines) * lineHeight_ * scale) * 0.5f;
    float baseline = top + ascent_ * scale;
    for (size_t at = 0; at < text.size();) {
        Line line = NextLine(text, at, maxWidth);
        float free = size.x - line.width * scale;
        float x = position.x + (align == Text::Align::Left    ? 0.0f
                                : align == Text::Align::Right ? free
                                                              : free * 0.5f);
        float penX = 0.0f;
        int previous = -1;
        for (size_t i = line.begin; i < line.end;) {
            int glyph = GlyphIndex(Decode(text, i));
            penX += Kerning(previous, glyph);
            const Glyph& drawn = glyphs_[static_cast<size_t>(glyph)];
            float glyphX = 0.0f;
            float glyphY = 0.0f;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(&drawn.packed, width_, height_, 0, &glyphX, &glyphY, &q, 0);
            const float s = drawn.scale * scale;
            if (q.x1 > q.x0) {
                out.push_back({{x + penX * scale + q.x0 * s, baseline + q.y0 * s},
                               {x + penX * scale + q.x1 * s, baseline + q.y1 * s},
                               {q.s0, q.t0},
                               {q.s1, q.t1}});
            }
            penX += glyphX * drawn.scale;
            previous = glyph;
        }
        baseline += lineHeight_ * scale;
        at = line.next;
    }
}

}  // namespace engine
