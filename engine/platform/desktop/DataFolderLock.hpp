#pragma once
#include <memory>
#include <string>

namespace engine {

// Keeps a data folder to one process: an advisory lock (flock) on `flasksort.lock` in it, held
// until the object goes. The system drops it when the process ends however it ends, so a crash
// never leaves the folder locked. The file holds the holder's process id, for the message a
// second process gives.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "flasksort.lock";

    // The lock, or null with a reason in `error` naming the folder: held by another process
    // (`heldElsewhere` is then set), or the folder cannot be written (read-only, full).
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& error,
                                                   bool* heldElsewhere = nullptr);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
