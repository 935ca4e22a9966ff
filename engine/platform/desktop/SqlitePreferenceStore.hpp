#pragma once
#include <memory>
#include <string>

#include "engine/storage/PreferenceStore.hpp"

struct sqlite3;

namespace engine {

// The desktop store: an SQLite file with the table prefs(key TEXT PRIMARY KEY, value TEXT NOT
// NULL). Every write is its own transaction, so a crash leaves the old or the new value, never a
// torn one. Keys and values are bound as parameters, never spliced into SQL.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens (creating when needed) the file; null with one error line when it cannot.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<std::string> Get(const std::string& key) const override;
    bool lastReadFailed() const override { return lastReadFailed_; }
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;

private:
    explicit SqlitePreferenceStore(sqlite3* db, std::string path);
    bool Exec(const char* sql, const std::string& key, const std::string* value);
    sqlite3* db_;
    std::string path_;
    mutable bool lastReadFailed_ = false;
};

}  // namespace engine
