#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

// The key-value store of strings in which the game keeps its state between runs.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // Whether the last Get failed to read the store (it answered nothing, as for a missing key,
    // but a value may be there): a caller must not take that for "never saved".
    virtual bool lastReadFailed() const { return false; }
    // Returns false (and logs why) when the value could not be stored.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
    bool Has(const std::string& key) const { return Get(key).has_value(); }
};

// Keeps everything in memory: unit tests and runs without a data folder.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
