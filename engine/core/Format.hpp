#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as the same float: 0.4615385f prints "0.4615385",
// 0.17f prints "0.17", 60.0f prints "60".
std::string FormatFloat(float value);

// Text from outside (a file's string, a protocol word) as a message quotes it: in double quotes,
// escaped onto one line, and cut after about `keep` bytes with its length given, so that a huge
// input never makes a huge message: "abcabcabc..." (100000000 bytes).
std::string QuoteInput(std::string_view text, size_t keep = 48);

}  // namespace engine
