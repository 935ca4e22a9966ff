#pragma once
#include <string>

namespace engine {

// What stops the game from keeping its files in a folder, in the words a player acts on: a
// read-only folder and a full disk are told apart from everything else, whose own message is
// then the best there is.
enum class StorageProblem { ReadOnly, Full, Other };

// From what failed: an SQLite result code (0 when the failure was not SQLite's), the system's
// errno behind it (0 when unknown), and, for failures that name neither (SQLite's "unable to open
// database file"), whether the folder itself refuses writing.
StorageProblem ClassifyStorageProblem(int sqliteCode, int systemErrno, bool folderReadOnly);

// Whether the system refuses writing in the folder (a read-only mount, or permissions); false
// for a folder that is missing.
bool FolderReadOnly(const std::string& folder);

// "the folder DIR is read-only", "the disk holding DIR is full", or `otherwise`.
std::string DescribeStorageProblem(StorageProblem problem, const std::string& folder,
                                   const std::string& otherwise);

}  // namespace engine
