/*
 * Decides which address, if any, a desktop browser gets for a URL. Spaces and control characters
 * are refused first, then a store link is rebuilt as a web page address from its id, and an
 * http(s) address passes unchanged; an empty result means refusal.
 */
#include "engine/app/DesktopUrlFor.hpp"

#include <string_view>

// Apart from the desktop's opener, which starts a program: the browser build gives the page the
// same addresses and has no programs to start.
namespace engine {

namespace {
constexpr std::string_view kMarketLink = "market://details?id=";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsPlainAddress(std::string_view url) {
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}
}  // namespace

std::string DesktopUrlFor(const std::string& url) {
    if (!IsPlainAddress(url)) {
        return {};
    }
    if (StartsWith(url, kMarketLink)) {
        std::string_view id = std::string_view(url).substr(kMarketLink.size());
        if (id.empty()) {
            return {};
        }
        // A character such as "&" would add to the page's query, so "a.b&x=1" is refused whole.
        for (char c : id) {
            if (!IsIdCharacter(c)) {
                return {};
            }
        }
        return std::string(kStorePage) + std::string(id);
    }
    if ((StartsWith(url, "https://") && url.size() > 8) ||
        (StartsWith(url, "http://") && url.size() > 7)) {
        return url;
    }
    return {};
}

}  // namespace engine
