#pragma once
// A preference store in memory whose reads or writes can be made to fail, as a locked, full or
// read-only store's do.
#include <optional>
#include <string>

#include "engine/storage/PreferenceStore.hpp"

namespace enginetest {

class FlakyPreferenceStore final : public engine::PreferenceStore {
public:
    std::optional<std::string> Get(const std::string& key) const override {
        readFailed_ = failReads;
        return failReads ? std::nullopt : values_.Get(key);
    }
    bool lastReadFailed() const override { return readFailed_; }
    bool Set(const std::string& key, const std::string& value) override {
        ++writes;
        if (failingWrites > 0) {
            --failingWrites;
            return false;
        }
        return !failWrites && values_.Set(key, value);
    }
    bool Remove(const std::string& key) override { return !failWrites && values_.Remove(key); }
    // What is really stored, whatever the failures.
    std::optional<std::string> Stored(const std::string& key) const { return values_.Get(key); }

    bool failReads = false;
    bool failWrites = false;
    // This many writes fail, then writes work again (unless failWrites).
    int failingWrites = 0;
    int writes = 0;

private:
    engine::MemoryPreferenceStore values_;
    mutable bool readFailed_ = false;
};

}  // namespace enginetest
