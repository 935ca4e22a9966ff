/*
 * Reads, writes and removes preferences through small JavaScript functions that report failure as
 * a number, which the C++ methods turn into a log line and a result. Reading takes two calls,
 * first for the length and then for the text, so that the C++ side can size its buffer in between.
 */
#include "engine/platform/web/LocalStoragePreferenceStore.hpp"

#include <emscripten.h>

#include "engine/core/Log.hpp"

namespace {
// The JavaScript below writes these two values out as -1 and -2; both places must change together.
// Being negative, they cannot clash with a length.
constexpr int kMissing = -1;
constexpr int kRefused = -2;
}  // namespace

// The value's length in UTF-8 bytes, -1 when there is none, -2 when the browser refuses.
// clang-format off
EM_JS(int, flasksort_storage_length, (const char* key), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        // Only null means missing: a stored empty string gives 0 and is returned as a value.
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (e) {
        return -2;
    }
});
// clang-format on

// clang-format off
EM_JS(void, flasksort_storage_copy, (const char* key, char* out, int size), {
    stringToUTF8(window.localStorage.getItem(UTF8ToString(key)) || "", out, size);
});
// clang-format on

// clang-format off
EM_JS(int, flasksort_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, flasksort_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

// A refused read looks like a missing key to the caller; only the log tells them apart. For the
// value "é1" the length is 3 bytes, the buffer takes 4 with the terminator, and the resize drops
// it again.
std::optional<std::string> LocalStoragePreferenceStore::Get(const std::string& key) const {
    int length = flasksort_storage_length(key.c_str());
    if (length == kMissing) {
        return std::nullopt;
    }
    if (length == kRefused) {
        Log::Error("Preferences: the browser refused to read \"" + key + "\" from localStorage");
        return std::nullopt;
    }
    // stringToUTF8 writes a terminating zero after the value.
    std::string value(static_cast<size_t>(length) + 1, '\0');
    flasksort_storage_copy(key.c_str(), value.data(), length + 1);
    value.resize(static_cast<size_t>(length));
    return value;
}

bool LocalStoragePreferenceStore::Set(const std::string& key, const std::string& value) {
    if (flasksort_storage_set(key.c_str(), value.c_str()) == 0) {
        Log::Error("Preferences: the browser refused to store \"" + key +
                   "\" in localStorage (storage off or full)");
        return false;
    }
    return true;
}

// Removing a key that is not stored succeeds, since removeItem then does nothing.
bool LocalStoragePreferenceStore::Remove(const std::string& key) {
    if (flasksort_storage_remove(key.c_str()) == 0) {
        Log::Error("Preferences: the browser refused to remove \"" + key + "\" from localStorage");
        return false;
    }
    return true;
}

}  // namespace engine
