#pragma once
#include <optional>
#include <string>

#include "engine/storage/PreferenceStore.hpp"

namespace engine {

// The browser's store: the page's localStorage, under the same keys and with the same text as
// the desktop's SQLite file. Each value is written whole, so a tab closed mid-game leaves the old
// value or the new one. A browser that refuses storage (storage turned off, a full quota) costs
// the write, with one error line, never the game.
class LocalStoragePreferenceStore final : public PreferenceStore {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;
};

}  // namespace engine
