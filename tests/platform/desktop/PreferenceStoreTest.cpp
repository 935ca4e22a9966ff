/*
 * Tests the preference stores, the naming of storage failures and the lock on the data folder, on
 * real files in a temporary folder. The basic rules run against both the memory and the SQLite
 * store through the PreferenceStore interface. The SQLite tests then look at the same file from
 * outside, through a second connection that reads the schema or holds a lock. Failures are judged
 * both by what is returned and by the lines a ScopedLogRecorder catches, so a recorder must exist
 * before the call it watches.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/platform/desktop/DataFolderLock.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "engine/platform/desktop/StorageProblem.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    // Must be made while a test runs, since current_test_info is null otherwise. The process id
    // keeps two runs at the same time apart, and the suite and test names keep the tests of one
    // run apart.
    TempFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("flasksort-prefs-" + std::to_string(getpid()) + "-" +
                                             test->test_suite_name() + "-" + test->name());
        // Clears what an earlier run with the same process id may have left, so no test starts
        // with old data.
        fs::remove_all(path_);
        // The names of parameterised tests contain slashes, as in "Stores/AnyStore", so the path
        // can be several folders deep and its parents have to be made too.
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// What every store must do, run against each kind of store.
class AnyStore : public testing::TestWithParam<const char*> {
protected:
    // The parameter picks the store; any value but "sqlite" gives the memory store.
    void SetUp() override {
        if (std::string(GetParam()) == "sqlite") {
            store = engine::SqlitePreferenceStore::Open(folder.File("prefs.sqlite"));
        } else {
            store = std::make_unique<engine::MemoryPreferenceStore>();
        }
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store, so that the store is destroyed, and its file let go, before the
    // folder is deleted.
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(AnyStore, SetGetOverwriteRemove) {
    EXPECT_EQ(store->Get("coins"), std::nullopt);
    EXPECT_FALSE(store->Has("coins"));
    EXPECT_TRUE(store->Set("coins", "10"));
    EXPECT_TRUE(store->Set("level", "3"));
    EXPECT_TRUE(store->Set("coins", "25"));
    EXPECT_EQ(store->Get("coins"), "25");
    EXPECT_EQ(store->Get("level"), "3");
    EXPECT_TRUE(store->Remove("coins"));
    EXPECT_FALSE(store->Has("coins"));
    // Removing a key that is not there is a success: false is kept for a write that failed.
    EXPECT_TRUE(store->Remove("never there"));
    EXPECT_EQ(store->Get("level"), "3");
}

TEST_P(AnyStore, KeysAndValuesAreStoredVerbatim) {
    // Each string serves as key and as value. All are written before any is read back, so two keys
    // that were cut or changed into the same one would show as a wrong value.
    const std::string awkward[] = {
        "",
        R"({"name":"O'Brien","note":"a;b"})",
        "'); DROP TABLE prefs; --",
        "line one\nline two\ttab",
        "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\x88",
        std::string("nul\0inside", 10),
    };
    for (const std::string& value : awkward) {
        ASSERT_TRUE(store->Set(value, value));
    }
    for (const std::string& value : awkward) {
        EXPECT_EQ(store->Get(value), value);
    }
    EXPECT_TRUE(store->Set("plain", "x"));
    EXPECT_EQ(store->Get("plain"), "x");
}

// Names the cases "memory" and "sqlite" in the test output, where gtest would otherwise number
// them.
std::string StoreName(const testing::TestParamInfo<const char*>& param) {
    return param.param;
}

INSTANTIATE_TEST_SUITE_P(Stores, AnyStore, testing::Values("memory", "sqlite"), StoreName);

// Reads the file over a connection of its own, past the store's code, and returns the first column
// of each row, with NULL as an empty string. If the file cannot be opened or the statement fails
// at once, the result is empty, which the comparisons of the callers then report.
std::vector<std::string> Query(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
                // Anything but 0 would make sqlite3_exec stop after this row.
                return 0;
            },
            &rows, nullptr);
    }
    // Needed after a failed open as well, since SQLite usually hands out a handle even then;
    // closing a null one does nothing.
    sqlite3_close(db);
    return rows;
}

TEST(SqlitePreferenceStore, ReopenedFileReadsBackAndHasTheDocumentedSchema) {
    TempFolder folder;
    const std::string path = folder.File("prefs.sqlite");
    {
        // The inner block destroys this store, so the second Open reads what reached the file and
        // not what the first object still held.
        auto store = engine::SqlitePreferenceStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->Set("coins", "25");
        store->Set("gone", "x");
        store->Remove("gone");
    }
    auto store = engine::SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Get("coins"), "25");
    EXPECT_FALSE(store->Has("gone"));
    store.reset();
    // SQLite keeps the text of the CREATE statement nearly as it was written, so a change in its
    // column names, types or even inner spacing fails here.
    EXPECT_EQ(
        Query(path, "SELECT sql FROM sqlite_master WHERE type = 'table'"),
        std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)"});
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'coins'"),
              std::vector<std::string>{"25"});
}

TEST(SqlitePreferenceStore, UnopenablePathGivesNullAndOneErrorLine) {
    TempFolder folder;
    // Two ways to fail: the parent folder is missing, or the path names a folder. Each must give
    // one line, at error level, with the path in it.
    for (const std::string& path :
         {folder.File("missing-folder/prefs.sqlite"), folder.path().string()}) {
        engine::ScopedLogRecorder log;
        EXPECT_EQ(engine::SqlitePreferenceStore::Open(path), nullptr) << path;
        ASSERT_EQ(log.sink().lines.size(), 1u) << path;
        EXPECT_EQ(log.sink().lines[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.sink().lines[0].message.find(path), std::string::npos);
    }
}

TEST(SqlitePreferenceStore, FileThatIsNotADatabaseGivesNullAndOneErrorLine) {
    TempFolder folder;
    const std::string path = folder.File("prefs.sqlite");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The file needs some content, because SQLite takes an empty one for a new database.
        std::fputs("this is not an SQLite database, just some text that is long enough", file);
        std::fclose(file);
    }
    engine::ScopedLogRecorder log;
    EXPECT_EQ(engine::SqlitePreferenceStore::Open(path), nullptr);
    EXPECT_EQ(log.sink().lines.size(), 1u);
}

// Another program holding the file's write lock (a second connection in a transaction) must not
// hold up the game: a write gives up within milliseconds, says why, and the next write after the
// lock is gone goes through. The bound is far above the few milliseconds the write waits and far
// under the two seconds it used to wait, so a loaded machine cannot fail it.
TEST(SqlitePreferenceStore, AWriteThatFindsTheFileLockedFailsAtOnceAndALaterOneSucceeds) {
    TempFolder folder;
    const std::string path = folder.File("prefs.sqlite");
    auto store = engine::SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    // The value that both rounds below start from and must still read while the file is locked.
    ASSERT_TRUE(store->Set("saveKey", "1"));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // IMMEDIATE takes the write lock at the start, and EXCLUSIVE takes the strictest lock that the
    // journal mode has.
    for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(begin);
        ASSERT_EQ(sqlite3_exec(other, begin, nullptr, nullptr, nullptr), SQLITE_OK);
        // No row has the key 'x', so this writes nothing the later reads could see.
        ASSERT_EQ(sqlite3_exec(other, "UPDATE prefs SET value = 'other' WHERE key = 'x'", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        {
            engine::ScopedLogRecorder log;
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(store->Set("saveKey", "2"));
            EXPECT_FALSE(store->Remove("saveKey"));
            // The limit covers both refused writes together, not each one.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
            // One line for each refused write: the Set and the Remove.
            ASSERT_EQ(log.sink().lines.size(), 2u);
            EXPECT_NE(log.sink().lines[0].message.find("another program holds it locked"),
                      std::string::npos)
                << log.sink().lines[0].message;
            // Reading still works while the other writes.
            EXPECT_EQ(store->Get("saveKey"), "1");
        }
        // Ends the transaction and with it the lock; the same store object must then write again
        // without being reopened.
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(store->Set("saveKey", "3"));
        EXPECT_EQ(store->Get("saveKey"), "3");
        // Puts the starting value back for the second round.
        ASSERT_TRUE(store->Set("saveKey", "1"));
    }
    sqlite3_close(other);
}

// What a failure is told as: a read-only folder and a full disk by name, from SQLite's codes,
// the errno behind them, or, for "unable to open database file", the folder itself.
TEST(StorageProblem, ReadOnlyAndFullAreToldApartFromTheRest) {
    using engine::StorageProblem;
    struct Case {
        int sqlite;
        int error;
        bool folderReadOnly;
        StorageProblem expected;
    };
    // Rows with sqlite 0 have only the errno to go by. The folder flag decides when the code is
    // vague and the errno is 0, as with SQLITE_CANTOPEN, 0, true; it does not turn SQLITE_NOTADB
    // into ReadOnly, since that code already names another cause. The extended codes, such as
    // SQLITE_READONLY_DIRECTORY, must be sorted like their primary code.
    const Case cases[] = {
        {SQLITE_READONLY, 0, false, StorageProblem::ReadOnly},
        {SQLITE_READONLY_DIRECTORY, 0, false, StorageProblem::ReadOnly},
        {SQLITE_READONLY_CANTINIT, 0, false, StorageProblem::ReadOnly},
        {SQLITE_PERM, 0, false, StorageProblem::ReadOnly},
        {SQLITE_FULL, 0, false, StorageProblem::Full},
        {SQLITE_IOERR_WRITE, ENOSPC, false, StorageProblem::Full},
        {SQLITE_IOERR_FSYNC, EDQUOT, false, StorageProblem::Full},
        {SQLITE_CANTOPEN, EROFS, false, StorageProblem::ReadOnly},
        {SQLITE_CANTOPEN, EACCES, false, StorageProblem::ReadOnly},
        {SQLITE_CANTOPEN, 0, true, StorageProblem::ReadOnly},
        {SQLITE_IOERR, 0, true, StorageProblem::ReadOnly},
        {0, EROFS, false, StorageProblem::ReadOnly},
        {0, ENOSPC, false, StorageProblem::Full},
        // A missing folder, a folder given as the file, a file that is no database: none of
        // them is read-only or full.
        {SQLITE_CANTOPEN, ENOENT, false, StorageProblem::Other},
        {SQLITE_CANTOPEN, EISDIR, false, StorageProblem::Other},
        {SQLITE_NOTADB, 0, true, StorageProblem::Other},
        {SQLITE_IOERR_READ, EIO, false, StorageProblem::Other},
        {0, ENOENT, false, StorageProblem::Other},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(engine::ClassifyStorageProblem(test.sqlite, test.error, test.folderReadOnly),
                  test.expected)
            << "sqlite " << test.sqlite << ", errno " << test.error << ", folder "
            << (test.folderReadOnly ? "read-only" : "writable");
    }
    // The third argument is SQLite's own message, used only for Other; the "x" must not show up in
    // the first two.
    EXPECT_EQ(engine::DescribeStorageProblem(StorageProblem::ReadOnly, "/data", "x"),
              "the folder /data is read-only");
    EXPECT_EQ(engine::DescribeStorageProblem(StorageProblem::Full, "/data", "x"),
              "the disk holding /data is full");
    EXPECT_EQ(engine::DescribeStorageProblem(StorageProblem::Other, "/data", "disk I/O error"),
              "disk I/O error");
    TempFolder folder;
    EXPECT_FALSE(engine::FolderReadOnly(folder.path().string()));
    // A missing folder is not called read-only, so a failure there stays Other and keeps its own
    // message.
    EXPECT_FALSE(engine::FolderReadOnly(folder.File("missing")));
}

// One holder at a time, even within one process (each open of the file is its own claim); the
// refusal names the folder and the holder, and the folder is free once the holder lets go.
TEST(DataFolderLock, IsHeldByOneAtATimeAndFreedWithItsHolder) {
    TempFolder folder;
    std::string error;
    auto first = engine::DataFolderLock::Acquire(folder.path().string(), error);
    ASSERT_NE(first, nullptr) << error;
    bool heldElsewhere = false;
    // The first lock is still held by this very process, which is why the message below is
    // expected to carry our own getpid().
    EXPECT_EQ(engine::DataFolderLock::Acquire(folder.path().string(), error, &heldElsewhere),
              nullptr);
    EXPECT_TRUE(heldElsewhere);
    EXPECT_EQ(error, "the data folder " + folder.path().string() +
                         " is in use by another flasksort (process " + std::to_string(getpid()) +
                         ")");
    // Destroying the object is what releases the folder; there is no separate call for it.
    first.reset();
    auto again = engine::DataFolderLock::Acquire(folder.path().string(), error, &heldElsewhere);
    EXPECT_NE(again, nullptr) << error;
    // The flag was true from the refusal above, so this shows that a successful Acquire clears it.
    EXPECT_FALSE(heldElsewhere);

    // A folder that does not exist cannot hold the lock file: said, not taken for "in use".
    EXPECT_EQ(engine::DataFolderLock::Acquire(folder.File("missing"), error, &heldElsewhere),
              nullptr);
    EXPECT_FALSE(heldElsewhere);
    EXPECT_NE(error.find(folder.File("missing")), std::string::npos) << error;
}

}  // namespace
