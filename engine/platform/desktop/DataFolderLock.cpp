#include "engine/platform/desktop/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/desktop/StorageProblem.hpp"

namespace engine {

namespace {
// The holder's process id as it wrote it, or empty.
std::string ReadHolder(int fd) {
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    std::string holder;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i) {
        holder += text[i];
    }
    return holder;
}
}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder,
                                                        std::string& error, bool* heldElsewhere) {
    if (heldElsewhere) {
        *heldElsewhere = false;
    }
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Close-on-exec: a program the game starts (the browser for the store page) must not keep
    // the folder locked after the game has ended.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int failure = errno;
        error = DescribeStorageProblem(
            ClassifyStorageProblem(0, failure, FolderReadOnly(folder)), folder,
            "cannot create the lock file " + path + ": " + std::strerror(failure));
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        const int failure = errno;
        if (failure == EWOULDBLOCK) {
            if (heldElsewhere) {
                *heldElsewhere = true;
            }
            std::string holder = ReadHolder(fd);
            error = "the data folder " + folder + " is in use by another flasksort" +
                    (holder.empty() ? "" : " (process " + holder + ")");
        } else {
            error = "cannot lock " + path + ": " + std::strerror(failure);
        }
        ::close(fd);
        return nullptr;
    }
    // Only a help for the message above: a full disk that cannot take it costs nothing.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace engine
