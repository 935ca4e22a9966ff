/*
 * Holds the in-memory and SQLite preference stores to one shared set of tests, then checks what is
 * particular to the SQLite file: persistence, table layout and failure to open. The shared tests
 * run once per store name, which SetUp turns into a store. The file tests use a second,
 * independent SQLite connection to see what was really written, and a log recorder to count the
 * error lines.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("flasksort-prefs-" + std::to_string(getpid()) + "-" +
                                             test->test_suite_name() + "-" + test->name());
        // A folder left by an earlier process with the same id would otherwise bring old data into
        // the test.
        fs::remove_all(path_);
        // Parameterised tests have slashes in their suite and test names, so the path can be
        // several folders deep and its parents must be created too.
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
    void SetUp() override {
        // Made a std::string so that the text is compared, not the pointers.
        if (std::string(GetParam()) == "sqlite") {
            store = engine::SqlitePreferenceStore::Open(folder.File("prefs.sqlite"));
        } else {
            store = std::make_unique<engine::MemoryPreferenceStore>();
        }
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store, so it is destroyed after it and the database file is no longer in
    // use by the store when its folder is deleted.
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
    // Removing a key that was never set counts as success.
    EXPECT_TRUE(store->Remove("never there"));
    EXPECT_EQ(store->Get("level"), "3");
}

TEST_P(AnyStore, KeysAndValuesAreStoredVerbatim) {
    const std::string awkward[] = {
        "",
        R"({"name":"O'Brien","note":"a;b"})",
        "'); DROP TABLE prefs; --",
        "line one\nline two\ttab",
        "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\x88",
        std::string("nul\0inside", 10),
    };
    for (const std::string& value : awkward) {
        // Each string serves as key and value, and all are written before the first is read back.
        // Two keys confused with each other, say by cutting one at its nul, would then show as a
        // wrong value.
        ASSERT_TRUE(store->Set(value, value));
    }
    for (const std::string& value : awkward) {
        EXPECT_EQ(store->Get(value), value);
    }
    EXPECT_TRUE(store->Set("plain", "x"));
    EXPECT_EQ(store->Get("plain"), "x");
}

// Names the runs "memory" and "sqlite" in the test output instead of numbering them.
std::string StoreName(const testing::TestParamInfo<const char*>& param) {
    return param.param;
}

INSTANTIATE_TEST_SUITE_P(Stores, AnyStore, testing::Values("memory", "sqlite"), StoreName);

// Returns the first column of each row, with NULL as an empty string. Opening read-only means a
// missing file is not created; a failed open or query with no rows gives an empty list, which the
// callers' comparisons reject.
std::vector<std::string> Query(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
                return 0;
            },
            &rows, nullptr);
    }
    // Reached after a failed open as well, since SQLite usually hands back a handle then too, and
    // closing a null one does nothing.
    sqlite3_close(db);
    return rows;
}

TEST(SqlitePreferenceStore, ReopenedFileReadsBackAndHasTheDocumentedSchema) {
    TempFolder folder;
    const std::string path = folder.File("prefs.sqlite");
    {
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
    // Lets go of the store first, so the queries below read the file through a connection of their
    // own.
    store.reset();
    // SQLite keeps the text of the CREATE TABLE statement, so this compares the layout word for
    // word; even a change of spacing inside the brackets fails the test.
    EXPECT_EQ(
        Query(path, "SELECT sql FROM sqlite_master WHERE type = 'table'"),
        std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)"});
    EXPECT_EQ(Query(path, "SELECT value FROM prefs WHERE key = 'coins'"),
              std::vector<std::string>{"25"});
}

TEST(SqlitePreferenceStore, UnopenablePathGivesNullAndOneErrorLine) {
    TempFolder folder;
    // One path lies in a folder that does not exist, the other is itself a folder.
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
        // SQLite looks at a file's header on first use rather than on opening, so a successful
        // open call alone would not reveal that this is no database.
        std::fputs("this is not an SQLite database, just some text that is long enough", file);
        std::fclose(file);
    }
    engine::ScopedLogRecorder log;
    EXPECT_EQ(engine::SqlitePreferenceStore::Open(path), nullptr);
    EXPECT_EQ(log.sink().lines.size(), 1u);
}

}  // namespace
