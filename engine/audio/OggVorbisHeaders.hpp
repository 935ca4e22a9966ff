#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Checks the first two packets of an Ogg Vorbis file, the identification and comment headers,
// before stb_vorbis reads them: stb_vorbis trusts the lengths in the comment header and writes
// past its buffers when they are wrong. True when both headers are whole and every length in
// them stays inside its packet; otherwise false with `error` saying what is wrong.
bool CheckOggVorbisHeaders(const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace engine
