/*
 * Serves preferences from a map that lasts only as long as the store; writes report success, even
 * the removal of a key that was never set.
 */
#include "engine/storage/PreferenceStore.hpp"

namespace engine {

std::optional<std::string> MemoryPreferenceStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool MemoryPreferenceStore::Set(const std::string& key, const std::string& value) {
    values_[key] = value;
    return true;
}

bool MemoryPreferenceStore::Remove(const std::string& key) {
    values_.erase(key);
    return true;
}

}  // namespace engine
