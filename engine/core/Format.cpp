/*
 * Turns floats and outside text into short strings for output, using printf formats and byte-wise
 * escaping.
 */
#include "engine/core/Format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::string FormatFloat(float value) {
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        // Nine significant digits are enough to restore any finite float, so the loop finds a
        // match by then; NaN equals nothing and simply runs through all nine.
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    // The shortest digits of a whole number such as 100 come out as "1e+02": write its digits.
    if (std::strstr(text, "e+") && std::fabs(value) < 1e9f) {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    }
    return text;
}

std::string QuoteInput(std::string_view text, size_t keep) {
    size_t shown = text.size();
    if (shown > keep) {
        // Cut before a character, never inside one.
        shown = keep;
        // text[shown] is the first byte left out. If a two-byte UTF-8 character sits at bytes 47
        // and 48 and `keep` is 48, byte 48 is a continuation, so the cut moves to 47.
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) {
            --shown;
        }
    }
    std::string quoted = "\"";
    for (char c : text.substr(0, shown)) {
        // Where char is signed, UTF-8 bytes would be negative and pass for control characters
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    if (shown < text.size()) {
        return quoted + "...\" (" + std::to_string(text.size()) + " bytes)";
    }
    return quoted + "\"";
}

}  // namespace engine
