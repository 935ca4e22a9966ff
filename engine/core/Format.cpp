#include "engine/core/Format.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::string FormatFloat(float value) {
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

}  // namespace engine
