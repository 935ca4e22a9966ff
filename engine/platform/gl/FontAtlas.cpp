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

// The next code point of UTF-8 text; malformed bytes read as the fallback, one byte each.
uint32_t Decode(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return kFallback;
    }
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
};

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

struct FontAtlas::Baking::Work {
    stbtt_fontinfo info{};
    stbtt_pack_context pack{};
    bool packing = false;
    std::vector<unsigned char> alpha;
    std::vector<stbtt_packedchar> packed;
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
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
    const bool ok = part_ == 0 ? Begin() : part_ <= kRanges.size() ? PackRange(part_ - 1) : End();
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
    work_->alpha.assign(static_cast<size_t>(kAtlasSize * kAtlasSize), 0);
    int count = 0;
    for (const auto& range : kRanges) {
        count += range.second;
    }
    work_->packed.resize(static_cast<size_t>(count));
    int offset = 0;
    for (size_t i = 0; i < kRanges.size(); ++i) {
        stbtt_pack_range& range = work_->ranges[i];
        range.font_size = kBakeSize;
        range.first_unicode_codepoint_in_range = kRanges[i].first;
        range.num_chars = kRanges[i].second;
        range.chardata_for_range = work_->packed.data() + offset;
        offset += kRanges[i].second;
    }
    // Wide padding keeps neighbours apart in the smaller mipmap levels.
    work_->packing = stbtt_PackBegin(&work_->pack, work_->alpha.data(), kAtlasSize, kAtlasSize, 0,
                                     6, nullptr) != 0;
    if (!work_->packing) {
        error_ = name_ + ": its glyphs do not fit the font atlas";
        return false;
    }
    return true;
}

bool FontAtlas::Baking::PackRange(size_t range) {
    // One range at a time into the same atlas: the packer keeps its place between them.
    if (stbtt_PackFontRanges(&work_->pack, data_.data(), 0, &work_->ranges[range], 1) == 0) {
        error_ = name_ + ": its glyphs do not fit the font atlas";
        return false;
    }
    return true;
}

bool FontAtlas::Baking::End() {
    stbtt_PackEnd(&work_->pack);
    work_->packing = false;
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->width_ = atlas->height_ = kAtlasSize;
    const std::vector<unsigned char>& alpha = work_->alpha;
    // White, the coverage in alpha: filled white whole, then only every fourth byte written.
    atlas->pixels_.assign(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) {
        atlas->pixels_[i * 4 + 3] = alpha[i];
    }
    for (const stbtt_packedchar& glyph : work_->packed) {
        atlas->glyphs_.push_back({glyph, true});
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
    for (const auto& range : kRanges) {
        for (int c = range.first; c < range.first + range.second; ++c) {
            codepoints.push_back(stbtt_FindGlyphIndex(&info, c));
            atlas->glyphs_[codepoints.size() - 1].present = codepoints.back() != 0;
        }
    }
    atlas->kerning_.resize(codepoints.size() * codepoints.size());
    for (size_t a = 0; a < codepoints.size(); ++a) {
        for (size_t b = 0; b < codepoints.size(); ++b) {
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
    for (const auto& range : kRanges) {
        auto start = static_cast<uint32_t>(range.first);
        if (codepoint >= start && codepoint < start + static_cast<uint32_t>(range.second)) {
            const int glyph = first + static_cast<int>(codepoint - start);
            return glyphs_[static_cast<size_t>(glyph)].present ? glyph : GlyphIndex(kFallback);
        }
        first += range.second;
    }
    return GlyphIndex(kFallback);
}

float FontAtlas::Kerning(int left, int right) const {
    return left < 0
               ? 0.0f
               : kerning_[static_cast<size_t>(left) * glyphs_.size() + static_cast<size_t>(right)];
}

FontAtlas::Line FontAtlas::NextLine(std::string_view text, size_t begin, float maxWidth) const {
    Line line{begin, begin, text.size(), 0.0f};
    float x = 0.0f;
    int previous = -1;
    // The last space seen on this line: where it is broken when a word runs past the width.
    Line atSpace{begin, begin, begin, -1.0f};
    size_t at = begin;
    while (at < text.size()) {
        size_t start = at;
        uint32_t codepoint = Decode(text, at);
        if (codepoint == '\n') {
            line.end = start;
            line.next = at;
            line.width = x;
            return line;
        }
        int glyph = GlyphIndex(codepoint);
        float advance =
            Kerning(previous, glyph) + glyphs_[static_cast<size_t>(glyph)].packed.xadvance;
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
            float glyphX = penX;
            float glyphY = 0.0f;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(&glyphs_[static_cast<size_t>(glyph)].packed, width_, height_, 0,
                                &glyphX, &glyphY, &q, 0);
            if (q.x1 > q.x0) {
                out.push_back({{x + q.x0 * scale, baseline + q.y0 * scale},
                               {x + q.x1 * scale, baseline + q.y1 * scale},
                               {q.s0, q.t0},
                               {q.s1, q.t1}});
            }
            penX = glyphX;
            previous = glyph;
        }
        baseline += lineHeight_ * scale;
        at = line.next;
    }
}

}  // namespace engine
