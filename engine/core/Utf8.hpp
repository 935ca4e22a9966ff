#pragma once
#include <string>
#include <string_view>

namespace engine {

// Whether `text` is well-formed UTF-8: no stray continuation bytes, no truncated, overlong or
// surrogate sequences, nothing past U+10FFFF. JSON strings must be; file names need not be.
bool IsValidUtf8(std::string_view text);

// `text` with every byte that is not part of well-formed UTF-8 written as \xHH, so that a
// message can name it readably.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace engine
