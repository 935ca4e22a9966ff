#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Whether the headers of the Ogg Vorbis stream in `bytes` are ones stb_vorbis reads safely.
// stb_vorbis takes the lengths in the comment header on trust (a vendor string or a comment that
// claims more bytes than its packet holds makes it write outside its memory), so the first two
// packets of the stream are put together from their pages and checked: the identification
// header, and the comment header's every length within its packet. False with `why` (a phrase
// to follow the file's name) for a stream that fails.
bool CheckOggVorbisHeaders(const std::vector<uint8_t>& bytes, std::string& why);

}  // namespace engine
