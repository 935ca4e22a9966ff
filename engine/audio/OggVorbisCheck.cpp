/*
 * Checks the start of an Ogg Vorbis stream before a decoder reads it. The first two packets are
 * rebuilt from the page segments, then the comment header is walked with a cursor that moves only
 * after a length is known to fit in the bytes left. The first failure ends the check and sets the
 * reason.
 */
#include "engine/audio/OggVorbisCheck.hpp"

#include <cstring>

namespace engine {

namespace {

// The fixed part of a page header; its last byte, at offset 26, counts the entries of the segment
// table that follows.
constexpr size_t kPageHeader = 27;

// Built byte by byte, so neither the host's byte order nor alignment matters; the casts come first
// because shifting a promoted int by 24 could overflow.
uint32_t Little32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// The first `count` packets of the stream the first page belongs to, joined across segments and
// pages as a decoder reads them; fewer when the file ends first.
std::vector<std::vector<uint8_t>> FirstPackets(const std::vector<uint8_t>& bytes, size_t count,
                                               bool& pagesBroken) {
    std::vector<std::vector<uint8_t>> packets;
    std::vector<uint8_t> packet;
    size_t at = 0;
    uint32_t serial = 0;
    pagesBroken = false;
    while (packets.size() < count && at < bytes.size()) {
        // The size is tested first, which also covers the reads at offsets 14 and 26 below.
        if (bytes.size() - at < kPageHeader || std::memcmp(&bytes[at], "OggS", 4) != 0) {
            pagesBroken = true;
            break;
        }
        const uint32_t pageSerial = Little32(&bytes[at + 14]);
        // The first page picks the stream; pages with another serial are stepped over without
        // adding to the packet.
        if (at == 0) {
            serial = pageSerial;
        }
        const size_t segments = bytes[at + 26];
        const size_t table = at + kPageHeader;
        // The header fits, so table is at most the size and the subtraction cannot wrap.
        if (bytes.size() - table < segments) {
            pagesBroken = true;
            break;
        }
        size_t data = table + segments;
        for (size_t s = 0; s < segments && packets.size() < count; ++s) {
            const size_t lacing = bytes[table + s];
            if (bytes.size() - data < lacing) {
                pagesBroken = true;
                return packets;
            }
            if (pageSerial == serial) {
                packet.insert(packet.end(), bytes.begin() + static_cast<long>(data),
                              bytes.begin() + static_cast<long>(data + lacing));
                // A lacing value of 255 means the packet goes on, even into a later page: 300
                // bytes are stored as 255 and 45, and exactly 255 bytes as 255 and 0.
                if (lacing < 255) {
                    packets.push_back(std::move(packet));
                    packet.clear();
                }
            }
            data += lacing;
        }
        if (packets.size() >= count) {
            break;
        }
        // The page's data ends where its segment table says.
        size_t end = table + segments;
        for (size_t s = 0; s < segments; ++s) {
            end += bytes[table + s];
        }
        if (end > bytes.size()) {
            pagesBroken = true;
            break;
        }
        at = end;
    }
    return packets;
}

bool IsHeader(const std::vector<uint8_t>& packet, uint8_t type) {
    // Seven bytes are the type and the word "vorbis"; the size test keeps the comparison inside
    // the packet.
    return packet.size() >= 7 && packet[0] == type && std::memcmp(&packet[1], "vorbis", 6) == 0;
}

}  // namespace

bool CheckOggVorbisHeaders(const std::vector<uint8_t>& bytes, std::string& why) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        why = "is not an Ogg file";
        return false;
    }
    bool pagesBroken = false;
    const std::vector<std::vector<uint8_t>> packets = FirstPackets(bytes, 2, pagesBroken);
    // Too few packets has two causes, and the flag tells damaged pages from a file that simply
    // stops between pages.
    if (packets.size() < 2) {
        why = pagesBroken ? "has broken Ogg pages before its Vorbis headers end"
                          : "ends before its Vorbis headers do";
        return false;
    }
    const std::vector<uint8_t>& identification = packets[0];
    // A Vorbis identification header takes 30 bytes in all.
    if (!IsHeader(identification, 1) || identification.size() < 30) {
        why = "does not start with a Vorbis identification header";
        return false;
    }
    const std::vector<uint8_t>& comment = packets[1];
    if (!IsHeader(comment, 3)) {
        why = "has no Vorbis comment header after its identification header";
        return false;
    }
    // Every length must fit in what the packet still holds after it.
    size_t at = 7;
    // Reads a length and steps over it. The cursor starts at 7, which IsHeader has shown to exist,
    // and never passes the end, so the subtraction cannot wrap.
    auto length = [&](uint64_t& out) {
        if (comment.size() - at < 4) {
            return false;
        }
        out = Little32(&comment[at]);
        at += 4;
        return true;
    };
    uint64_t vendor = 0;
    if (!length(vendor) || vendor > comment.size() - at) {
        why = "has a Vorbis comment header whose vendor text runs past its end";
        return false;
    }
    at += static_cast<size_t>(vendor);
    uint64_t comments = 0;
    // Each comment needs at least its 4-byte length, so 40 bytes left allow at most 10; a larger
    // count is refused before the loop starts.
    if (!length(comments) || comments > (comment.size() - at) / 4) {
        why = "has a Vorbis comment header that claims more comments than it holds";
        return false;
    }
    for (uint64_t i = 0; i < comments; ++i) {
        uint64_t text = 0;
        // A zero length is accepted as an empty comment.
        if (!length(text) || text > comment.size() - at) {
            why = "has a Vorbis comment that runs past the end of its header";
            return false;
        }
        at += static_cast<size_t>(text);
    }
    return true;
}

}  // namespace engine
