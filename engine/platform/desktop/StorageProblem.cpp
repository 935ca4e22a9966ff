/*
 * Sorts storage failures into read-only, full or other, and words them for the player. The SQLite
 * code is judged first, then errno, and the folder's own state only when neither decided.
 */
#include "engine/platform/desktop/StorageProblem.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

StorageProblem ClassifyStorageProblem(int sqliteCode, int systemErrno, bool folderReadOnly) {
    // Extended codes carry the primary code in their low byte: SQLITE_READONLY_DIRECTORY, 1544,
    // becomes 8, SQLITE_READONLY.
    switch (sqliteCode & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return StorageProblem::ReadOnly;
        case SQLITE_FULL:
            return StorageProblem::Full;
        default:
            break;
    }
    switch (systemErrno) {
        case ENOSPC:
        case EDQUOT:
            return StorageProblem::Full;
        case EROFS:
        case EACCES:
        case EPERM:
            return StorageProblem::ReadOnly;
        default:
            break;
    }
    // SQLite's "unable to open database file" when it could not create the file or its journal.
    const int primary = sqliteCode & 0xff;
    // The folder's state counts only for these two codes, so an unrelated failure, such as a
    // corrupt file, is not blamed on a folder that happens to be read-only.
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && folderReadOnly) {
        return StorageProblem::ReadOnly;
    }
    return StorageProblem::Other;
}

bool FolderReadOnly(const std::string& folder) {
    if (::access(folder.c_str(), W_OK) == 0) {
        return false;
    }
    // Reads the errno left by access, so no other call may come between the two.
    return errno == EROFS || errno == EACCES || errno == EPERM;
}

std::string DescribeStorageProblem(StorageProblem problem, const std::string& folder,
                                   const std::string& otherwise) {
    switch (problem) {
        case StorageProblem::ReadOnly:
            return "the folder " + folder + " is read-only";
        case StorageProblem::Full:
            return "the disk holding " + folder + " is full";
        case StorageProblem::Other:
            break;
    }
    return otherwise;
}

}  // namespace engine
