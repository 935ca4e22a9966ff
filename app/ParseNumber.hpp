#pragma once
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

// Reads the whole of `text` as one decimal number, as a person would type it: "12", "-0.5",
// "2e3". Refused, leaving `out` alone: anything around or inside it (spaces, a NUL, a unit), a
// leading '+', hexadecimal ("0x10"), "inf" and "nan", and values the type cannot hold.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    static_assert(std::is_arithmetic_v<T>);
    if (text.empty() || text.front() == '+') {
        return false;
    }
    T value{};
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>) {
        read = std::from_chars(text.data(), text.data() + text.size(), value,
                               std::chars_format::general);
        // from_chars reads "inf" and "nan" as numbers; no command means them.
        if (read.ec == std::errc() && !std::isfinite(value)) {
            return false;
        }
    } else {
        read = std::from_chars(text.data(), text.data() + text.size(), value);
    }
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}
