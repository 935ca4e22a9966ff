#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The most an asset of each kind may be: many times the largest shipped file of its kind, far
// below what would exhaust a phone's memory.
constexpr size_t kMaxJsonFileBytes = size_t{8} << 20;   // the level pack is 125 KB
constexpr size_t kMaxSoundFileBytes = size_t{8} << 20;  // the clips are under 10 KB
constexpr size_t kMaxFontFileBytes = size_t{4} << 20;   // the font is 15 KB

// Reads the whole of `file` into `bytes` when it is a regular file (after following links) of at
// most `limit` bytes. Anything else is refused with a reason (without the file's name) in
// `error`: a folder, a FIFO or a device (opened without waiting for a writer, and never read), a
// file larger than the limit (read no further than it). Defined by the POSIX back-end
// (engine/platform/posix), which the engine links on every platform.
bool ReadRegularFile(const std::filesystem::path& file, size_t limit, std::string& bytes,
                     std::string& error);

}  // namespace engine
