#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/storage/PreferenceStore.hpp"

struct sqlite3;

namespace engine {

// The desktop store: an SQLite file with the table prefs(key TEXT PRIMARY KEY, value TEXT NOT
// NULL). Every write is its own transaction, so a crash leaves the old or the new value, never a
// torn one. Keys and values are bound as parameters, never spliced into SQL.
//
// Writes happen on the game's thread, between frames. While another program holds the file
// locked, a write waits only kWriteWait for it and then fails (the game keeps its record in
// memory and writes it again at the next save), so a locked file never holds up a frame.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr std::chrono::milliseconds kWriteWait{4};

    // Opens (creating when needed) the file; null with one error line when it cannot, which
    // names a read-only folder or a full disk as such (as does `reason`, when given).
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path,
                                                       std::string* reason = nullptr);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<std::string> Get(const std::string& key) const override;
    bool lastReadFailed() const override { return lastReadFailed_; }
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;

    // How long a write waits for another program's lock before it fails. Longer than kWriteWait
    // only where no frame waits on it (the save as the game ends).
    void SetWriteWait(std::chrono::milliseconds wait);

private:
    explicit SqlitePreferenceStore(sqlite3* db, std::string path);
    bool Exec(const char* sql, const std::string& key, const std::string* value);
    sqlite3* db_;
    std::string path_;
    mutable bool lastReadFailed_ = false;
};

}  // namespace engine
