#pragma once
#include <string>

namespace engine {

// The shortest decimal text that reads back as the same float: 0.4615385f prints "0.4615385",
// 0.17f prints "0.17", 60.0f prints "60".
std::string FormatFloat(float value);

}  // namespace engine
