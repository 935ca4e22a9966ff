#pragma once
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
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
    if constexpr (std::is_floating_point_v<T>) {
        // Emscripten's libc++ has no floating-point std::from_chars, so strtod reads it, held to
        // the same rules: no leading space, no hexadecimal, nothing the type cannot hold.
        if (std::isspace(static_cast<unsigned char>(text.front())) ||
            text.find_first_of("xX") != std::string_view::npos) {
            return false;
        }
        std::string copy(text);
        char* end = nullptr;
        errno = 0;
        static_assert(sizeof(T) <= sizeof(double));
        double read = std::strtod(copy.c_str(), &end);
        double size = std::fabs(read);
        if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(read) ||
            size > static_cast<double>(std::numeric_limits<T>::max()) ||
            (size > 0.0 && size < static_cast<double>(std::numeric_limits<T>::denorm_min()))) {
            return false;
        }
        out = static_cast<T>(read);
        return true;
    } else {
        T value{};
        std::from_chars_result read =
            std::from_chars(text.data(), text.data() + text.size(), value);
        if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
            return false;
        }
        out = value;
        return true;
    }
}
