#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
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
    if constexpr (std::is_floating_point_v<T>) {
        // The browser build's library has no from_chars for floating point: strtod reads a copy
        // made only of the characters of a plain decimal number, which keeps hexadecimal,
        // "inf", "nan" and leading spaces out (it would take them all).
        if (text.find_first_not_of("0123456789.-eE") != std::string_view::npos) {
            return false;
        }
        const std::string copy(text);
        char* end = nullptr;
        errno = 0;
        if constexpr (std::is_same_v<T, float>) {
            value = std::strtof(copy.c_str(), &end);
        } else if constexpr (std::is_same_v<T, double>) {
            value = std::strtod(copy.c_str(), &end);
        } else {
            value = std::strtold(copy.c_str(), &end);
        }
        if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) {
            return false;
        }
    } else {
        std::from_chars_result read =
            std::from_chars(text.data(), text.data() + text.size(), value);
        if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
            return false;
        }
    }
    out = value;
    return true;
}
