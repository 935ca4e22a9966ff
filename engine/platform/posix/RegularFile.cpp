#include "engine/core/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {

namespace {
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

std::string TooLarge(unsigned long long size, size_t limit) {
    return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
           " a file of its kind may be";
}
}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, size_t limit, std::string& bytes,
                     std::string& error) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer for ever. The kind is checked
    // on what was opened, so that the file cannot be swapped between a check and the open.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) {
        error = "cannot read the file";
        return false;
    }
    struct stat status {};
    if (::fstat(in.fd, &status) != 0) {
        error = "cannot read the file";
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? "is a folder, not a file"
                                        : "is not a regular file (a FIFO, socket or device)";
        return false;
    }
    if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > limit) {
        error = TooLarge(static_cast<unsigned long long>(status.st_size), limit);
        return false;
    }
    // The file may grow while it is read: no more than one byte past the limit is taken.
    bytes.resize(static_cast<size_t>(status.st_size));
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit) {
                bytes.clear();
                error = "grew past the " + std::to_string(limit) +
                        " bytes a file of its kind may be while it was read";
                return false;
            }
            bytes.resize(std::min(limit + 1, bytes.size() + 4096));
        }
        const ssize_t got = ::read(in.fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            bytes.clear();
            error = "cannot read the file";
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

}  // namespace engine
