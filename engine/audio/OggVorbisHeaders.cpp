/*
 * Checks the two opening headers of an Ogg Vorbis file and explains the first problem found. The
 * packets are joined from consecutive pages of a single stream, then the comment header is
 * measured field by field against what is left of its packet. Both framing bits must be set as
 * well. The audio itself is not looked at.
 */
#include "engine/audio/OggVorbisHeaders.hpp"

#include <cstring>

namespace engine {

namespace {

constexpr size_t kPageHeader = 27;
// Flag in byte 5 of a page header: the page begins with the rest of an earlier packet.
constexpr uint8_t kContinued = 0x01;

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The first `count` packets of the file's first logical stream, joined from its pages' segments;
// false (with `error`) when the pages end, break or change stream before they are whole.
bool FirstPackets(const std::vector<uint8_t>& bytes, size_t count,
                  std::vector<std::vector<uint8_t>>& packets, std::string& error) {
    // The last entry is the packet still being filled, so the size is one more than the number
    // finished. With a count of 2, the loops stop when a third entry is opened.
    packets.assign(1, {});
    size_t at = 0;
    bool first = true;
    uint32_t serial = 0;
    while (packets.size() <= count) {
        // At the end of the file zero bytes are left, so the size test fails before bytes[at] is
        // touched.
        if (bytes.size() - at < kPageHeader || std::memcmp(&bytes[at], "OggS", 4) != 0) {
            error = first ? "it is not an Ogg file" : "the file ends before its headers do";
            return false;
        }
        const uint8_t* page = &bytes[at];
        const uint32_t pageSerial = U32(page + 14);
        // The version byte must be 0, the first page cannot continue a packet that was never
        // begun, and later pages must carry the same serial; a page of an interleaved stream is
        // therefore refused.
        if (page[4] != 0 || (first && (page[5] & kContinued)) || (!first && pageSerial != serial)) {
            error = "its Ogg pages are broken";
            return false;
        }
        serial = pageSerial;
        first = false;
        const size_t segments = page[26];
        if (bytes.size() - at - kPageHeader < segments) {
            error = "the file ends before its headers do";
            return false;
        }
        size_t data = at + kPageHeader + segments;
        // This may stop partway through a page, but the outer loop then ends too, so the position
        // is not used again.
        for (size_t s = 0; s < segments && packets.size() <= count; ++s) {
            const size_t length = page[kPageHeader + s];
            if (bytes.size() - data < length) {
                error = "the file ends before its headers do";
                return false;
            }
            packets.back().insert(packets.back().end(), bytes.begin() + static_cast<long>(data),
                                  bytes.begin() + static_cast<long>(data + length));
            data += length;
            // A segment shorter than 255 bytes ends its packet.
            if (length < 255) {
                // A packet of exactly 255 bytes is closed by a following segment of length 0.
                packets.emplace_back();
            }
        }
        at = data;
    }
    // Drops the open entry after the finished packets.
    packets.resize(count);
    return true;
}

bool IsHeader(const std::vector<uint8_t>& packet, uint8_t type) {
    return packet.size() >= 7 && packet[0] == type && std::memcmp(&packet[1], "vorbis", 6) == 0;
}

}  // namespace

bool CheckOggVorbisHeaders(const std::vector<uint8_t>& bytes, std::string& error) {
    std::vector<std::vector<uint8_t>> packets;
    if (!FirstPackets(bytes, 2, packets, error)) {
        return false;
    }
    const std::vector<uint8_t>& identification = packets[0];
    // Byte 29 is the last of the header and holds its framing bit.
    if (!IsHeader(identification, 1) || identification.size() < 30 || !(identification[29] & 1)) {
        error = "its Vorbis identification header is broken";
        return false;
    }
    // The comment header: a vendor string, then a count of comments, each a length and its text,
    // then the framing bit. Every length must fit in what is left of the packet.
    const std::vector<uint8_t>& comments = packets[1];
    if (!IsHeader(comments, 3)) {
        error = "its Vorbis comment header is missing";
        return false;
    }
    size_t at = 7;
    // The position never passes the end, so the subtraction cannot wrap; 64-bit lengths keep 4
    // plus a length near the 32-bit limit from wrapping to a small number.
    auto fits = [&](uint64_t length) { return length <= comments.size() - at; };
    auto text = [&]() {
        // The first test must pass before the length can be read; the second covers the length
        // field and its text together.
        if (!fits(4) || !fits(4 + static_cast<uint64_t>(U32(&comments[at])))) {
            return false;
        }
        at += 4 + U32(&comments[at]);
        return true;
    };
    if (!text() || !fits(4)) {
        error = "its Vorbis comment header is broken";
        return false;
    }
    const uint32_t count = U32(&comments[at]);
    at += 4;
    // Each comment takes at least 4 bytes. The count is widened first, since 0x40000000 times 4
    // would be 0 in 32 bits.
    if (!fits(uint64_t{count} * 4)) {
        error = "its Vorbis comment header is broken";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (!text()) {
            error = "its Vorbis comment header is broken";
            return false;
        }
    }
    // The framing bit needs a byte after the last comment.
    if (!fits(1) || !(comments[at] & 1)) {
        error = "its Vorbis comment header is broken";
        return false;
    }
    return true;
}

}  // namespace engine
