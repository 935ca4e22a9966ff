#pragma once
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// Whether `text` is a decimal number as a person types it: an optional '-', digits with an
// optional fraction (or a fraction alone), an optional exponent.
inline bool IsPlainDecimal(std::string_view text) {
    size_t at = 0;
    auto digits = [&] {
        const size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        return at - start;
    };
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return at == text.size();
}

// Reads the whole of `text` as one decimal number, as a person would type it: "12", "-0.5",
// "2e3". Refused, leaving `out` alone: anything around or inside it (spaces, a NUL, a unit), a
// leading '+', hexadecimal ("0x10"), "inf" and "nan", and values the type cannot hold.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_floating_point_v<T>) {
        // The browser's C++ library has no floating-point from_chars; the syntax is checked
        // here, so strtod sees nothing it would read differently.
        if (!IsPlainDecimal(text)) {
            return false;
        }
        const std::string copy(text);
        const double value = std::strtod(copy.c_str(), nullptr);
        if (!std::isfinite(value) ||
            std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    } else {
        if (text.empty() || text.front() == '+') {
            return false;
        }
        T value{};
        auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (failure != std::errc() || end != text.data() + text.size()) {
            return false;
        }
        out = value;
        return true;
    }
}
