/*
 * Walks the raw bytes of a font and turns it down with a reason if a table, outline, character map
 * or kerning record does not hold together the way stb_truetype will read it. One checker runs its
 * stages in a fixed order: the table directory, the metrics, the glyph locations, the outlines,
 * then the character map and the two kerning sources. Earlier stages leave behind what later ones
 * use, namely the table spans, the glyph count and a record for each glyph. Reads go straight to
 * the bytes, so each stage first proves that a range lies inside its table and only then reads
 * from it. The first failure stores its message and ends the walk.
 */
#include "engine/platform/gl/TrueTypeCheck.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace engine {

namespace {

// Composite glyphs may be built of composites this deep; stb_truetype follows them by recursion.
constexpr int kMaxNesting = 8;
// Points one glyph may gather from its parts; stb_truetype copies them at every level.
constexpr uint64_t kMaxPoints = 65536;
// Pair adjustment subtables stb_truetype walks for every pair of glyphs it kerns.
constexpr uint32_t kMaxPairSubtables = 1024;

// Packs the first four characters into a number with the first one highest, the way U32 reads a
// tag from the file: "head" becomes 0x68656164. The name must have at least four characters.
constexpr uint32_t Tag(std::string_view name) {
    return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[3]));
}

// A stretch of the file: [begin, end).
struct Span {
    // The end is one past the last byte, so a table at offset 300 with length 50 is [300, 350).
    // size() relies on end never being below begin.
    size_t begin = 0;
    size_t end = 0;
    size_t size() const { return end - begin; }
};

// The extent of a glyph's points as stb_truetype stores them (16-bit coordinates).
struct Bounds {
    // While this is false the four numbers mean nothing. The first Add sets all of them from its
    // point, so a lone point (50, 60) gives 50..50 by 60..60 and not a box stretched to the
    // origin.
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void Add(int x, int y) {
        x0 = any ? std::min(x0, x) : x;
        y0 = any ? std::min(y0, y) : y;
        x1 = any ? std::max(x1, x) : x;
        y1 = any ? std::max(y1, y) : y;
        any = true;
    }
};

// Holds the state of a single walk over one font. It keeps a reference to the bytes, so the vector
// must outlive it.
class Checker {
public:
    explicit Checker(const std::vector<unsigned char>& font) : data_(font) {}

    bool Run(std::string& why) {
        // The order matters: Directory fills tables_, Metrics sets glyphs_ and locationFormat_,
        // Locations sizes outlines_, and Glyphs and the rest depend on those. The && stops at the
        // first failure, so no stage runs on state that an earlier one refused.
        const bool ok = Directory() && Metrics() && Locations() && Glyphs() && CharacterMap() &&
                        Kerning() && Positioning();
        if (!ok) {
            why = why_;
        }
        return ok;
    }

private:
    // Returns false so that a check can store its message and give up in one statement.
    bool Fail(std::string what) {
        why_ = std::move(what);
        return false;
    }
    // Whether `count` bytes from `at` lie inside `span`.
    static bool Holds(Span span, size_t at, uint64_t count) {
        // Compares the count with the room left and never forms at + count, which could wrap. The
        // tests on `at` come first, or the subtraction could go below zero. In [100, 120), 4 bytes
        // from 116 fit and 5 do not; zero bytes at the very end do.
        return at >= span.begin && at <= span.end && count <= span.end - at;
    }
    // These readers do no bounds check of their own: call Holds, or test the table's size, for the
    // bytes first.
    uint8_t U8(size_t at) const { return data_[at]; }
    // Font numbers are stored with the high byte first: 0x01 0xF4 reads as 500.
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]); }
    // The same two bytes taken as two's complement: 0xFFFE is -2.
    int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const {
        return static_cast<uint32_t>(U16(at)) << 16 | static_cast<uint32_t>(U16(at + 2));
    }
    static std::string Glyph(size_t glyph) { return "glyph " + std::to_string(glyph); }

    bool Directory() {
        const Span file{0, data_.size()};
        if (!Holds(file, 0, 12)) {
            return Fail("is too short to be a font");
        }
        const uint32_t version = U32(0);
        // The two recognisable kinds come before the general test below, which would refuse them
        // too but with a less helpful message.
        if (version == Tag("OTTO")) {
            return Fail("has CFF outlines; the game draws TrueType outlines only");
        }
        if (version == Tag("ttcf")) {
            return Fail("is a font collection; the game reads one font per file");
        }
        if (version != 0x00010000u && version != Tag("true")) {
            return Fail("is not a TrueType font");
        }
        const uint16_t count = U16(4);
        // The header takes 12 bytes and each record 16, so ten tables need 172 bytes.
        if (!Holds(file, 12, uint64_t{16} * count)) {
            return Fail("has a table directory that runs past the end of the file");
        }
        for (size_t i = 0; i < count; ++i) {
            const size_t record = 12 + 16 * i;
            const uint32_t offset = U32(record + 8);
            const uint32_t length = U32(record + 12);
            // Once this holds, offset + length is at most the file's size, so the sum stored below
            // cannot overflow. It is tested for every table in the directory, even those no later
            // stage reads.
            if (!Holds(file, offset, length)) {
                std::string name;
                for (size_t c = 0; c < 4; ++c) {
                    const char letter = static_cast<char>(U8(record + c));
                    // Tag bytes may be anything, so those outside printable ASCII are shown as '?'
                    // to keep the message readable.
                    name += letter >= ' ' && letter <= '~' ? letter : '?';
                }
                return Fail("has a \"" + name + "\" table that lies outside the file");
            }
            // stb_truetype takes the first table of a name.
            tables_.emplace(U32(record), Span{offset, size_t{offset} + length});
        }
        // These are the tables the later stages fetch through Table without looking whether they
        // exist. "kern" and "GPOS" are optional and are looked up with find instead.
        for (const char* name : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"}) {
            if (!tables_.count(Tag(name))) {
                return Fail("has no \"" + std::string(name) + "\" table");
            }
        }
        return true;
    }

    // For the required tables only: at() throws for a name that is not in the map.
    Span Table(std::string_view name) const { return tables_.at(Tag(name)); }

    bool Metrics() {
        const Span head = Table("head");
        // The last field read here sits at offset 50, well within the 54 bytes of the full table.
        if (head.size() < 54) {
            return Fail("has a \"head\" table too short for its fields");
        }
        const uint16_t unitsPerEm = U16(head.begin + 18);
        if (unitsPerEm < 16 || unitsPerEm > 16384) {
            return Fail("has " + std::to_string(unitsPerEm) + " units per em, not 16 to 16384");
        }
        locationFormat_ = S16(head.begin + 50);
        if (locationFormat_ != 0 && locationFormat_ != 1) {
            return Fail("has glyph locations of unknown format " + std::to_string(locationFormat_));
        }
        const Span maxp = Table("maxp");
        if (maxp.size() < 6) {
            return Fail("has a \"maxp\" table too short for its fields");
        }
        glyphs_ = U16(maxp.begin + 4);
        if (glyphs_ == 0) {
            return Fail("has no glyphs");
        }
        const Span hhea = Table("hhea");
        if (hhea.size() < 36) {
            return Fail("has a \"hhea\" table too short for its fields");
        }
        const int ascent = S16(hhea.begin + 4);
        const int descent = S16(hhea.begin + 6);
        // stb_truetype divides by this difference when it scales a font to a pixel height, so it
        // must be positive. An ascent of 800 and a descent of -200 give 1000.
        if (ascent - descent < 1) {
            return Fail("has an ascent (" + std::to_string(ascent) + ") not above its descent (" +
                        std::to_string(descent) + ")");
        }
        const uint16_t metrics = U16(hhea.begin + 34);
        // At least one full metric is needed, because glyphs beyond the last one share its advance
        // width. With more metrics than glyphs, the subtraction in the size test below would go
        // negative.
        if (metrics == 0 || metrics > glyphs_) {
            return Fail("declares " + std::to_string(metrics) + " horizontal metrics for " +
                        std::to_string(glyphs_) + " glyphs");
        }
        // Full metrics take 4 bytes and the remaining glyphs only a 2-byte side bearing: 100
        // glyphs with 60 metrics need 240 + 80 = 320 bytes.
        if (Table("hmtx").size() < uint64_t{4} * metrics + uint64_t{2} * (glyphs_ - metrics)) {
            return Fail("has a \"hmtx\" table too short for its " + std::to_string(glyphs_) +
                        " glyphs");
        }
        return true;
    }

    bool Locations() {
        const Span loca = Table("loca");
        const Span glyf = Table("glyf");
        const size_t entry = locationFormat_ == 0 ? 2 : 4;
        // There is one entry more than there are glyphs, since a glyph ends where the next begins
        // and the last needs an end too. A font of 100 glyphs in the short format needs 202 bytes.
        if (loca.size() < (size_t{glyphs_} + 1) * entry) {
            return Fail("has a \"loca\" table too short for its " + std::to_string(glyphs_) +
                        " glyphs");
        }
        // The short format stores half the byte offset, so a stored 50 means byte 100. Both
        // formats are widened to 64 bits before they are compared.
        auto location = [&](size_t glyph) -> uint64_t {
            const size_t at = loca.begin + glyph * entry;
            return locationFormat_ == 0 ? uint64_t{U16(at)} * 2 : U32(at);
        };
        // Sized once, before any outline is checked. Outline and Composite hold references into
        // this vector while they recurse, so it must not be resized after this.
        outlines_.resize(glyphs_);
        for (size_t glyph = 0; glyph < glyphs_; ++glyph) {
            const uint64_t begin = location(glyph);
            const uint64_t end = location(glyph + 1);
            if (end < begin) {
                return Fail("has glyph locations that go backwards at " + Glyph(glyph));
            }
            // Testing the end is enough, as the beginning has just been shown not to lie after it.
            if (end > glyf.size()) {
                return Fail("has " + Glyph(glyph) + " past the end of its \"glyf\" table");
            }
            // Both lie within the table (checked above), so they fit a size_t.
            outlines_[glyph].span = {glyf.begin + static_cast<size_t>(begin),
                                     glyf.begin + static_cast<size_t>(end)};
        }
        return true;
    }

    bool Glyphs() {
        // Every glyph is visited, not just those the character map names, so a part used only
        // inside composites is checked as well.
        for (size_t glyph = 0; glyph < glyphs_; ++glyph) {
            if (!Outline(glyph, 0)) {
                return false;
            }
        }
        return true;
    }

    // Checks a glyph's outline (once) and notes the extent and number of its points.
    bool Outline(size_t glyph, int depth) {
        GlyphOutline& outline = outlines_[glyph];
        if (outline.state == GlyphOutline::State::Checked) {
            return true;
        }
        // Checking means that this glyph is still being worked on further up the recursion: if
        // glyph 5 uses 7 and 7 uses 5, the second visit to 5 ends here and does not recurse for
        // ever.
        if (outline.state == GlyphOutline::State::Checking) {
            return Fail("has " + Glyph(glyph) + ", a composite that contains itself");
        }
        if (depth > kMaxNesting) {
            return Fail("has " + Glyph(glyph) + " nested in composites more than " +
                        std::to_string(kMaxNesting) + " deep");
        }
        const Span span = outline.span;
        // An empty stretch is how a font stores a glyph without an outline, such as a space. It
        // keeps no extent and no points.
        if (span.size() == 0) {
            outline.state = GlyphOutline::State::Checked;
            return true;
        }
        if (span.size() < 10) {
            return Fail("has " + Glyph(glyph) + " shorter than a glyph's header");
        }
        // The header's box follows the contour count as left, bottom, right, top, the order of the
        // fields of Bounds. It is marked as filled from the start.
        Bounds box{true, S16(span.begin + 2), S16(span.begin + 4), S16(span.begin + 6),
                   S16(span.begin + 8)};
        if (box.x0 > box.x1 || box.y0 > box.y1) {
            return Fail("has " + Glyph(glyph) + " with an inverted box");
        }
        outline.state = GlyphOutline::State::Checking;
        // A negative count marks a glyph built from other glyphs.
        const int16_t contours = S16(span.begin);
        const bool ok = contours >= 0 ? Simple(glyph, span, static_cast<size_t>(contours), box)
                                      : Composite(glyph, span, box, depth);
        // Set even on failure. That does no harm, because a false result passes straight up
        // through Composite and Glyphs and ends the run.
        outline.state = GlyphOutline::State::Checked;
        return ok;
    }

    bool Simple(size_t glyph, Span span, size_t contours, const Bounds& box) {
        if (contours == 0) {
            return true;  // stb_truetype reads nothing more of it
        }
        size_t at = span.begin + 10;
        // Two bytes for each contour's last point, and two more for the length of the instructions
        // that follow.
        if (!Holds(span, at, 2 * contours + 2)) {
            return Fail("has " + Glyph(glyph) + " whose contour ends run past its end");
        }
        std::vector<size_t> ends(contours);
        for (size_t c = 0; c < contours; ++c) {
            ends[c] = U16(at + 2 * c);
            // Strictly rising ends mean that every contour has at least one point and that the
            // last end is the highest. The point count below relies on this: ends 3 and 7 make
            // eight points.
            if (c > 0 && ends[c] <= ends[c - 1]) {
                return Fail("has " + Glyph(glyph) + " whose contour ends are out of order");
            }
        }
        const size_t points = ends.back() + 1;
        const uint16_t instructions = U16(at + 2 * contours);
        at += 2 * contours + 2;
        if (!Holds(span, at, instructions)) {
            return Fail("has " + Glyph(glyph) + " whose instructions run past its end");
        }
        at += instructions;
        // Flags as stb_truetype reads them: a flag with bit 3 is followed by a repeat count.
        std::vector<uint8_t> flags(points);
        uint8_t flag = 0;
        uint8_t repeat = 0;
        // A repeat count covers the points after the one that read the flag: flag 9 with a count
        // of 3 serves four points. A count that reaches beyond the last point is simply left
        // unused.
        for (size_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (!Holds(span, at, 1)) {
                    return Fail("has " + Glyph(glyph) + " whose flags run past its end");
                }
                flag = U8(at++);
                if (flag & 8) {
                    if (!Holds(span, at, 1)) {
                        return Fail("has " + Glyph(glyph) + " whose flags run past its end");
                    }
                    repeat = U8(at++);
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        std::vector<int16_t> xs(points);
        std::vector<int16_t> ys(points);
        // All the x steps are stored before all the y steps, so `at` carries on from the first
        // pass into the second.
        for (int axis = 0; axis < 2; ++axis) {
            const uint8_t shortBit = axis == 0 ? 2 : 4;
            const uint8_t sameBit = axis == 0 ? 16 : 32;
            std::vector<int16_t>& out = axis == 0 ? xs : ys;
            // Cannot overflow: there are at most 65536 points and no step is below -32768 or above
            // 32767, so the sum stays within 32 bits.
            int32_t value = 0;
            for (size_t i = 0; i < points; ++i) {
                // A short step is one byte whose sign is the other bit: for x, flags 2 and 16 with
                // byte 5 move by +5, flag 2 alone by -5. Without the short bit, the other bit
                // means no move and no bytes, and otherwise a signed 16-bit step follows.
                if (flags[i] & shortBit) {
                    if (!Holds(span, at, 1)) {
                        return Fail("has " + Glyph(glyph) + " whose points run past its end");
                    }
                    const int32_t delta = U8(at++);
                    value += (flags[i] & sameBit) ? delta : -delta;
                } else if (!(flags[i] & sameBit)) {
                    if (!Holds(span, at, 2)) {
                        return Fail("has " + Glyph(glyph) + " whose points run past its end");
                    }
                    value += S16(at);
                    at += 2;
                }
                // Narrowed to 16 bits as stb_truetype stores it, so the box test below sees the
                // coordinate that will be drawn. The running sum itself stays wide.
                out[i] = static_cast<int16_t>(value);
            }
        }
        for (size_t c = 0; c < contours; ++c) {
            // A contour starts right after the previous one's end: ends 3 and 7 give points 0 to 3
            // and 4 to 7.
            const size_t first = c == 0 ? 0 : ends[c - 1] + 1;
            // stb_truetype looks one point ahead from a contour that starts off the curve.
            if (first == ends[c] && !(flags[first] & 1)) {
                return Fail("has " + Glyph(glyph) + " with a one-point contour off the curve");
            }
        }
        Bounds extent;
        for (size_t i = 0; i < points; ++i) {
            // stb_truetype sizes a glyph's bitmap from the box in its header, not from its points,
            // so the two must agree. Points off the curve are held to the box too.
            if (xs[i] < box.x0 || xs[i] > box.x1 || ys[i] < box.y0 || ys[i] > box.y1) {
                return Fail("has " + Glyph(glyph) + " with points outside its box");
            }
            extent.Add(xs[i], ys[i]);
        }
        // Kept for the composites that use this glyph, which test its extent and add up its points
        // without reading the outline again.
        outlines_[glyph].extent = extent;
        outlines_[glyph].points = points;
        return true;
    }

    bool Composite(size_t glyph, Span span, const Bounds& box, int depth) {
        size_t at = span.begin + 10;
        Bounds extent;
        uint64_t points = 0;
        bool more = true;
        // Ends even if the flags promise parts for ever: each turn consumes at least 6 bytes, and
        // Holds fails once the glyph's bytes run out.
        while (more) {
            if (!Holds(span, at, 4)) {
                return Fail("has " + Glyph(glyph) + " whose parts run past its end");
            }
            const uint16_t flags = U16(at);
            const uint16_t part = U16(at + 2);
            at += 4;
            if (!(flags & 2)) {
                return Fail("has " + Glyph(glyph) +
                            " placing a part by matching points, which the game cannot draw");
            }
            // The two offsets are 16-bit numbers if bit 0 is set, otherwise signed bytes.
            const size_t argumentBytes = (flags & 1) ? 4 : 2;
            // One scale, a scale for each axis, or a full 2 by 2 matrix. The flags are tested in
            // the same order where the values are read below; the two must stay alike, or `at`
            // would move by a different amount than was read.
            const size_t transformBytes = (flags & 8)      ? 2
                                          : (flags & 0x40) ? 4
                                          : (flags & 0x80) ? 8
                                                           : 0;
            if (!Holds(span, at, argumentBytes + transformBytes)) {
                return Fail("has " + Glyph(glyph) + " whose parts run past its end");
            }
            // The transform as stb_truetype applies it: x' = m (a x + c y + e), y' = n (b x + d y
            // + f), m and n the lengths of the matrix's columns.
            double e = (flags & 1) ? S16(at) : static_cast<int8_t>(U8(at));
            double f = (flags & 1) ? S16(at + 2) : static_cast<int8_t>(U8(at + 1));
            at += argumentBytes;
            double a = 1.0, b = 0.0, c = 0.0, d = 1.0;
            // Scales are fixed-point numbers in which 16384 stands for 1, so a stored 8192 is 0.5.
            if (flags & 8) {
                a = d = S16(at) / 16384.0;
            } else if (flags & 0x40) {
                a = S16(at) / 16384.0;
                d = S16(at + 2) / 16384.0;
            } else if (flags & 0x80) {
                a = S16(at) / 16384.0;
                b = S16(at + 2) / 16384.0;
                c = S16(at + 4) / 16384.0;
                d = S16(at + 6) / 16384.0;
            }
            at += transformBytes;
            // Taken before the `continue`s below, so that skipping the last part still ends the
            // loop.
            more = (flags & 0x20) != 0;
            if (part >= glyphs_) {
                continue;  // stb_truetype finds no outline for it and adds nothing
            }
            if (!Outline(part, depth + 1)) {
                return false;
            }
            const GlyphOutline& child = outlines_[part];
            // Counts every use of a part, since each one is copied: three uses of a 100-point
            // glyph add 300. The part's own total already includes the parts it is made of.
            points += child.points;
            if (points > kMaxPoints) {
                return Fail("has " + Glyph(glyph) + " made of more than " +
                            std::to_string(kMaxPoints) + " points");
            }
            if (!child.extent.any) {
                continue;
            }
            // The offsets are scaled along with the points. At scale 0.5, with e = 10, x = 100
            // lands at 0.5 * (50 + 10) = 30.
            const double m = std::sqrt(a * a + b * b);
            const double n = std::sqrt(c * c + d * d);
            const Bounds& from = child.extent;
            // The corners of the part's extent, and the origin (where a line keeps its unused
            // control point), must land where 16 bits hold them; the corners inside the box.
            const std::array<std::array<double, 2>, 5> corners = {
                {{{double(from.x0), double(from.y0)}},
                 {{double(from.x1), double(from.y0)}},
                 {{double(from.x0), double(from.y1)}},
                 {{double(from.x1), double(from.y1)}},
                 {{0.0, 0.0}}}};
            // The transform is affine, so the extremes of the moved box lie at its corners and the
            // part's single points need no test of their own.
            for (size_t k = 0; k < corners.size(); ++k) {
                const double x = m * (a * corners[k][0] + c * corners[k][1] + e);
                const double y = n * (b * corners[k][0] + d * corners[k][1] + f);
                if (!(std::abs(x) < 32767.0 && std::abs(y) < 32767.0)) {
                    return Fail("has " + Glyph(glyph) + " moving a part out of 16-bit range");
                }
                // The origin only has to fit in 16 bits. It is no point of the part, so it neither
                // has to lie in the box nor widens the extent.
                if (k == 4) {
                    break;
                }
                const int px = static_cast<int>(x);
                const int py = static_cast<int>(y);
                // The casts drop the fraction, so one unit is allowed on each side: with a right
                // edge of 500, 501 passes and 502 does not.
                if (px < box.x0 - 1 || px > box.x1 + 1 || py < box.y0 - 1 || py > box.y1 + 1) {
                    return Fail("has " + Glyph(glyph) + " with a part outside its box");
                }
                extent.Add(px, py);
            }
        }
        // The extent after moving and scaling, in this glyph's own units, ready for a composite
        // that uses this one as a part.
        outlines_[glyph].extent = extent;
        outlines_[glyph].points = points;
        return true;
    }

    // Takes 64 bits so that the sum GroupMap passes cannot wrap. In a font of 100 glyphs, 99
    // passes and 100 fails.
    bool NamesAGlyph(uint64_t glyph) {
        if (glyph < glyphs_) {
            return true;
        }
        return Fail("has a character map naming glyph " + std::to_string(glyph) + " of " +
                    std::to_string(glyphs_));
    }

    // The subtable stb_truetype uses (the last Unicode one), checked for every character.
    bool CharacterMap() {
        const Span cmap = Table("cmap");
        if (!Holds(cmap, cmap.begin, 4)) {
            return Fail("has a \"cmap\" table too short for its fields");
        }
        const uint16_t records = U16(cmap.begin + 2);
        if (!Holds(cmap, cmap.begin + 4, uint64_t{8} * records)) {
            return Fail("has character map records that run past the \"cmap\" table");
        }
        // Stays empty until a usable record turns up. Each further one replaces it, which is what
        // makes the last one win.
        std::optional<uint32_t> chosen;
        for (size_t i = 0; i < records; ++i) {
            const size_t record = cmap.begin + 4 + 8 * i;
            const uint16_t platform = U16(record);
            const uint16_t encoding = U16(record + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
                chosen = U32(record + 4);
            }
        }
        if (!chosen) {
            return Fail("has no Unicode character map");
        }
        const size_t at = cmap.begin + *chosen;
        if (!Holds(cmap, at, 2) || *chosen > cmap.size()) {
            return Fail("has a character map that lies outside the \"cmap\" table");
        }
        // Reaches to the end of the whole table, because the subtable's own length is not known
        // yet and each format stores it differently.
        const Span rest{at, cmap.end};
        const uint16_t format = U16(at);
        switch (format) {
            case 0:
                return ByteMap(rest);
            case 4:
                return SegmentMap(rest);
            case 6:
                return TrimmedMap(rest);
            case 12:
            case 13:
                return GroupMap(rest, format);
            default:
                return Fail("has a character map of format " + std::to_string(format) +
                            ", which the game cannot read");
        }
    }

    bool ByteMap(Span rest) {
        if (!Holds(rest, rest.begin, 6)) {
            return Fail("has a character map too short for its fields");
        }
        const uint16_t length = U16(rest.begin + 2);
        // A length below 6 would not even cover the header. With 256 characters the length is 262,
        // one byte of glyph number for each.
        if (length < 6 || !Holds(rest, rest.begin, length)) {
            return Fail("has a character map that runs past the \"cmap\" table");
        }
        for (size_t i = 6; i < length; ++i) {
            if (!NamesAGlyph(U8(rest.begin + i))) {
                return false;
            }
        }
        return true;
    }

    bool TrimmedMap(Span rest) {
        if (!Holds(rest, rest.begin, 10)) {
            return Fail("has a character map too short for its fields");
        }
        const uint16_t count = U16(rest.begin + 8);
        // The list of 2-byte glyph numbers starts right after the 10 bytes of fixed fields.
        if (!Holds(rest, rest.begin + 10, uint64_t{2} * count)) {
            return Fail("has a character map that runs past the \"cmap\" table");
        }
        for (size_t i = 0; i < count; ++i) {
            if (!NamesAGlyph(U16(rest.begin + 10 + 2 * i))) {
                return false;
            }
        }
        return true;
    }

    bool SegmentMap(Span rest) {
        if (!Holds(rest, rest.begin, 14)) {
            return Fail("has a character map too short for its fields");
        }
        const uint16_t length = U16(rest.begin + 2);
        if (!Holds(rest, rest.begin, length)) {
            return Fail("has a character map that runs past the \"cmap\" table");
        }
        const Span map{rest.begin, rest.begin + length};
        const uint16_t doubled = U16(map.begin + 6);
        const size_t segments = doubled / 2;
        // The header, four arrays of 2-byte values and the 2 bytes between the first two arrays
        // come to 16 + 8 * segments: 39 segments need 328 bytes.
        if (segments == 0 || doubled % 2 != 0 || !Holds(map, map.begin, 16 + 8 * segments)) {
            return Fail("has a character map whose segments do not fit it");
        }
        // stb_truetype's binary search trusts these three to match the segment count.
        size_t power = 1;
        int log = 0;
        // Finds the largest power of two not above the segment count. For 39 segments that is 32
        // with log 5, so the stored values must be 64, 5 and 78 - 64 = 14.
        while (power * 2 <= segments) {
            power *= 2;
            ++log;
        }
        if (U16(map.begin + 8) != 2 * power || U16(map.begin + 10) != static_cast<size_t>(log) ||
            U16(map.begin + 12) != 2 * segments - 2 * power) {
            return Fail("has a character map whose search values do not match its segments");
        }
        const size_t ends = map.begin + 14;
        // The extra 2 skip the padding between the ends and the starts.
        const size_t starts = ends + 2 * segments + 2;
        const size_t deltas = starts + 2 * segments;
        const size_t offsets = deltas + 2 * segments;
        // One below the first character, so that a first segment may start at 0.
        long previousEnd = -1;
        for (size_t s = 0; s < segments; ++s) {
            const uint16_t start = U16(starts + 2 * s);
            const uint16_t end = U16(ends + 2 * s);
            // In order and apart, as the binary search needs, and each character read once.
            if (start > end || static_cast<long>(start) <= previousEnd) {
                return Fail("has a character map whose segments are out of order");
            }
            previousEnd = end;
            const uint16_t offset = U16(offsets + 2 * s);
            if (offset == 0) {
                const uint16_t delta = U16(deltas + 2 * s);
                // The counter is wider than 16 bits on purpose: with an end of 65535, a 16-bit one
                // would wrap to 0 and never leave the loop.
                for (uint32_t code = start; code <= end; ++code) {
                    // The sum is meant to wrap at 65536: code 65 with delta 65500 names glyph 29.
                    if (!NamesAGlyph(static_cast<uint16_t>(code + delta))) {
                        return false;
                    }
                }
                continue;
            }
            // A nonzero offset counts from the place where it is itself stored, not from the start
            // of the map.
            const size_t first = offsets + 2 * s + offset;
            if (!Holds(map, first, uint64_t{2} * (uint64_t{end} - start + 1))) {
                return Fail("has a character map whose glyph list runs past its end");
            }
            for (uint32_t code = start; code <= end; ++code) {
                if (!NamesAGlyph(U16(first + 2 * (code - start)))) {
                    return false;
                }
            }
        }
        return true;
    }

    bool GroupMap(Span rest, uint16_t format) {
        if (!Holds(rest, rest.begin, 16)) {
            return Fail("has a character map too short for its fields");
        }
        const uint32_t length = U32(rest.begin + 4);
        const uint32_t groups = U32(rest.begin + 12);
        // The length is tested against 16 first, or length - 16 would wrap to a huge number.
        // Dividing the room by 12 avoids multiplying an untested count: a length of 40 leaves room
        // for two groups.
        if (length < 16 || !Holds(rest, rest.begin, length) || groups > (length - 16) / 12) {
            return Fail("has a character map that runs past the \"cmap\" table");
        }
        for (size_t g = 0; g < groups; ++g) {
            const size_t group = rest.begin + 16 + 12 * g;
            const uint32_t start = U32(group);
            const uint32_t end = U32(group + 4);
            const uint64_t glyph = U32(group + 8);
            if (start > end) {
                return Fail("has a character map whose groups run backwards");
            }
            // In format 12 the glyph numbers rise with the characters, so the last one is the
            // highest: characters 65 to 90 from glyph 10 reach glyph 35. In format 13 the whole
            // group shares one glyph.
            if (!NamesAGlyph(format == 12 ? glyph + (end - start) : glyph)) {
                return false;
            }
        }
        return true;
    }

    bool Kerning() {
        auto found = tables_.find(Tag("kern"));
        if (found == tables_.end()) {
            return true;
        }
        const Span kern = found->second;
        const char* shortMessage = "has a \"kern\" table too short for what it declares";
        if (!Holds(kern, kern.begin, 4)) {
            return Fail(shortMessage);
        }
        if (U16(kern.begin + 2) == 0) {
            return true;
        }
        if (!Holds(kern, kern.begin, 12)) {
            return Fail(shortMessage);
        }
        // stb_truetype reads pairs only from a first subtable whose coverage field is exactly 1.
        // They start at byte 18 and take 6 bytes each, so ten pairs need a table of 78 bytes.
        if (U16(kern.begin + 8) == 1 &&
            !Holds(kern, kern.begin + 18, uint64_t{6} * U16(kern.begin + 10))) {
            return Fail(shortMessage);
        }
        return true;
    }

    // The pair adjustments of GPOS, as far as stb_truetype reads them.
    bool Positioning() {
        auto found = tables_.find(Tag("GPOS"));
        if (found == tables_.end()) {
            return true;
        }
        const Span gpos = found->second;
        const char* shortMessage = "has a \"GPOS\" table with parts outside it";
        if (!Holds(gpos, gpos.begin, 4)) {
            return Fail(shortMessage);
        }
        if (U16(gpos.begin) != 1 || U16(gpos.begin + 2) != 0) {
            return true;  // a version stb_truetype leaves alone
        }
        if (!Holds(gpos, gpos.begin, 10)) {
            return Fail(shortMessage);
        }
        // Offsets in this table count from the start of whatever holds them: the lookup list from
        // the table, a lookup from the list, a subtable from its lookup.
        const size_t list = gpos.begin + U16(gpos.begin + 8);
        if (!Holds(gpos, list, 2) || !Holds(gpos, list + 2, uint64_t{2} * U16(list))) {
            return Fail(shortMessage);
        }
        uint32_t pairTables = 0;
        for (size_t i = 0; i < U16(list); ++i) {
            const size_t lookup = list + U16(list + 2 + 2 * i);
            if (!Holds(gpos, lookup, 6)) {
                return Fail(shortMessage);
            }
            const uint16_t subtables = U16(lookup + 4);
            // Type 2 is pair adjustment. Other lookups are skipped and do not count towards the
            // limit.
            if (U16(lookup) != 2) {
                continue;
            }
            // Added up over all the lookups, so 600 in one and 500 in another exceed the limit
            // together.
            pairTables += subtables;
            if (pairTables > kMaxPairSubtables) {
                return Fail("has more than " + std::to_string(kMaxPairSubtables) +
                            " GPOS pair adjustment tables");
            }
            if (!Holds(gpos, lookup + 6, uint64_t{2} * subtables)) {
                return Fail(shortMessage);
            }
            for (size_t s = 0; s < subtables; ++s) {
                if (!PairTable(gpos, lookup + U16(lookup + 6 + 2 * s))) {
                    return Fail(shortMessage);
                }
            }
        }
        return true;
    }

    // This and the two helpers below only answer yes or no and leave the message to Positioning.
    bool PairTable(Span gpos, size_t table) {
        if (!Holds(gpos, table, 4)) {
            return false;
        }
        long coverage = -1;  // the highest index the coverage table gives
        // Comes before the format is looked at, so the coverage table must hold together even
        // where the rest of the subtable is ignored.
        if (!Coverage(gpos, table + U16(table + 2), coverage)) {
            return false;
        }
        const uint16_t format = U16(table);
        if (format != 1 && format != 2) {
            return true;
        }
        if (!Holds(gpos, table, 8)) {
            return false;
        }
        // The first glyph carries a single 2-byte advance and the second nothing. The sizes below
        // rest on this: 4 bytes for a pair in format 1 and 2 for a class pair in format 2.
        if (U16(table + 4) != 4 || U16(table + 6) != 0) {
            return true;  // value formats stb_truetype does not read
        }
        if (format == 1) {
            if (!Holds(gpos, table, 10)) {
                return false;
            }
            const uint16_t sets = U16(table + 8);
            // A glyph's coverage index picks its pair set, so five sets allow indexes up to 4. If
            // nothing is covered the index stays -1, which passes even with no sets.
            if (coverage >= sets || !Holds(gpos, table + 10, uint64_t{2} * sets)) {
                return false;
            }
            for (size_t i = 0; i < sets; ++i) {
                const size_t set = table + U16(table + 10 + 2 * i);
                if (!Holds(gpos, set, 2) || !Holds(gpos, set + 2, uint64_t{4} * U16(set))) {
                    return false;
                }
            }
            return true;
        }
        if (!Holds(gpos, table, 16) || !ClassDef(gpos, table + U16(table + 8)) ||
            !ClassDef(gpos, table + U16(table + 10))) {
            return false;
        }
        // One 2-byte value for every combination of first and second class: 10 by 20 classes take
        // 400 bytes. The multiplication runs in 64 bits.
        return Holds(gpos, table + 16, uint64_t{2} * U16(table + 12) * U16(table + 14));
    }

    // Writes `highest` only where the table lists glyphs, so the caller must set it to -1
    // beforehand. When this returns false the value is not to be used.
    bool Coverage(Span gpos, size_t table, long& highest) {
        if (!Holds(gpos, table, 4)) {
            return false;
        }
        const uint16_t count = U16(table + 2);
        switch (U16(table)) {
            case 1:
                // Indexes run from 0 in list order, so an empty list gives -1.
                highest = static_cast<long>(count) - 1;
                return Holds(gpos, table + 4, uint64_t{2} * count);
            case 2:
                if (!Holds(gpos, table + 4, uint64_t{6} * count)) {
                    return false;
                }
                for (size_t i = 0; i < count; ++i) {
                    const size_t range = table + 4 + 6 * i;
                    // A range whose end lies before its start matches no glyph and is passed over.
                    // Glyphs 40 to 49 with a first index of 10 reach index 19.
                    if (U16(range + 2) >= U16(range)) {
                        highest = std::max<long>(
                            highest, long{U16(range + 4)} + U16(range + 2) - U16(range));
                    }
                }
                return true;
            default:
                return true;  // stb_truetype finds nothing in it
        }
    }

    bool ClassDef(Span gpos, size_t table) {
        if (!Holds(gpos, table, 2)) {
            return false;
        }
        switch (U16(table)) {
            // Format 1 stores a 2-byte class for each glyph in a run; format 2 stores 6-byte
            // ranges of glyphs.
            case 1:
                return Holds(gpos, table, 6) &&
                       Holds(gpos, table + 6, uint64_t{2} * U16(table + 4));
            case 2:
                return Holds(gpos, table, 4) &&
                       Holds(gpos, table + 4, uint64_t{6} * U16(table + 2));
            default:
                return true;
        }
    }

    // What the walk remembers of a glyph: where its bytes lie, how far the check has come, and the
    // extent and point total that composites read. A glyph without points keeps an empty extent.
    struct GlyphOutline {
        enum class State { New, Checking, Checked };
        Span span;
        State state = State::New;
        Bounds extent;
        uint64_t points = 0;
    };

    const std::vector<unsigned char>& data_;
    std::string why_;
    // Keyed by the packed tag. emplace leaves an existing entry alone, so the first table of a
    // name stays.
    std::map<uint32_t, Span> tables_;
    int locationFormat_ = 0;
    // Between 1 and 65535 once Metrics has passed; valid glyph numbers lie below it.
    uint16_t glyphs_ = 0;
    std::vector<GlyphOutline> outlines_;
};

}  // namespace

// Writes `why` only when it returns false; on success the caller's string is left as it was. The
// messages start with a verb, ready to follow the font's name.
bool CheckTrueTypeFont(const std::vector<unsigned char>& font, std::string& why) {
    return Checker(font).Run(why);
}

}  // namespace engine
