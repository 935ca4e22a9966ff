/*
 * Keeps string preferences in one SQLite table, with Open preparing the file and Get, Set and
 * Remove each running a single prepared statement. Set and Remove share Exec, which turns a
 * failure into a log line and a false result. Open uses a long lock wait while it sets up the
 * database, then shortens it for the store it returns. Reads report failure apart from absence
 * through lastReadFailed_.
 */
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/platform/desktop/StorageProblem.hpp"

namespace engine {

namespace {
// Opening happens before the first frame, where a moment's wait for another program's write
// costs nothing.
constexpr int kOpenWaitMs = 2000;

// What went wrong with the file at `path`, a read-only folder or a full disk named as such.
std::string Problem(sqlite3* db, const std::string& path, const char* fallback = nullptr) {
    // sqlite3_open_v2 leaves the handle null only when it cannot allocate one, so there is no
    // error state to ask.
    if (!db) {
        return "out of memory";
    }
    // A bare file name such as "prefs.db" has an empty parent path; "." stands in for it, both in
    // the access check and in the message.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return DescribeStorageProblem(
        ClassifyStorageProblem(sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                               FolderReadOnly(folder.empty() ? "." : folder)),
        folder.empty() ? "." : folder, fallback ? fallback : sqlite3_errmsg(db));
}
}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string* reason) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string problem = Problem(db, path);
        Log::Error("Cannot open the preference store " + path + ": " + problem);
        if (reason) {
            *reason = problem;
        }
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        // The problem text is built first because the error codes live in that handle.
        sqlite3_close(db);
        return nullptr;
    }
    // Set before the first statement, since switching the journal mode and creating the table may
    // both have to wait for a lock.
    sqlite3_busy_timeout(db, kOpenWaitMs);
    char* error = nullptr;
    if (sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);",
                     nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string problem = Problem(db, path, error ? error : "unknown error");
        Log::Error("Cannot prepare the preference store " + path + ": " + problem);
        if (reason) {
            *reason = problem;
        }
        // The message SQLite allocated is released only after Problem has copied it into its
        // result.
        sqlite3_free(error);
        sqlite3_close(db);
        return nullptr;
    }
    auto store = std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(db, path));
    // From here on a locked file costs a call about 4 ms instead of the 2000 ms allowed while
    // opening.
    store->SetWriteWait(kWriteWait);
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_close(db_);
}

void SqlitePreferenceStore::SetWriteWait(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
}

std::optional<std::string> SqlitePreferenceStore::Get(const std::string& key) const {
    sqlite3_stmt* statement = nullptr;
    // Cleared at the start of each read, so the flag speaks only for the latest Get. It is mutable
    // because Get is const.
    lastReadFailed_ = false;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &statement,
                           nullptr) != SQLITE_OK) {
        Log::Error("Cannot read the preference store " + path_ + ": " + sqlite3_errmsg(db_));
        lastReadFailed_ = true;
        return std::nullopt;
    }
    // Parameters count from 1. The explicit length means no terminator is relied on, and
    // SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> value;
    int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The byte count is asked for after the text, so it measures the UTF-8 form just fetched,
        // and a value with a NUL inside keeps its full length.
        value =
            std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    } else if (step != SQLITE_DONE) {
        // A failed read must not pass for a missing key: the caller would start afresh.
        Log::Error("Cannot read the preference store " + path_ + ": " + sqlite3_errmsg(db_));
        lastReadFailed_ = true;
    }
    // The column text belongs to the statement, so this has to come after the copy into value.
    sqlite3_finalize(statement);
    return value;
}

// Runs one writing statement with the key as ?1 and, when value is not null, the value as ?2.
bool SqlitePreferenceStore::Exec(const char* sql, const std::string& key,
                                 const std::string* value) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()),
                              SQLITE_TRANSIENT);
        }
        // A single statement outside BEGIN...COMMIT is one transaction of its own.
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    if (!ok) {
        // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes
        // 5, SQLITE_BUSY, so each kind of lock conflict gets the same message.
        const int code = sqlite3_extended_errcode(db_) & 0xff;
        Log::Error("Cannot write the preference store " + path_ + ": " +
                   (code == SQLITE_BUSY || code == SQLITE_LOCKED
                        ? std::string("another program holds it locked")
                        : Problem(db_, path_)));
    }
    // After a failed prepare the statement is null, which sqlite3_finalize accepts as a no-op.
    sqlite3_finalize(statement);
    return ok;
}

bool SqlitePreferenceStore::Set(const std::string& key, const std::string& value) {
    return Exec(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        key, &value);
}

// Deleting a key that is not there still finishes with SQLITE_DONE, so it returns true.
bool SqlitePreferenceStore::Remove(const std::string& key) {
    return Exec("DELETE FROM prefs WHERE key = ?1", key, nullptr);
}

}  // namespace engine
