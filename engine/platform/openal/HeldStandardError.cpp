/*
 * Points the standard error descriptor at a temporary file, keeping a duplicate of the real one in
 * saved_; a saved_ of -1 means nothing is being held.
 */
#include "engine/platform/openal/HeldStandardError.hpp"

#include <unistd.h>

namespace engine {

HeldStandardError::HeldStandardError() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    saved_ = held_ ? ::dup(STDERR_FILENO) : -1;
    if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
        // Nothing can be held: everything goes through as it comes.
        if (saved_ >= 0) {
            ::close(saved_);
            saved_ = -1;
        }
    }
}

HeldStandardError::~HeldStandardError() {
    Release(false);
}

void HeldStandardError::Release(bool passOn) {
    if (saved_ >= 0) {
        // Flushed before the descriptor is restored, so buffered text still lands in the temporary
        // file.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        if (passOn) {
            std::rewind(held_);
            char chunk[512];
            for (size_t read = 0; (read = std::fread(chunk, 1, sizeof chunk, held_)) > 0;) {
                std::fwrite(chunk, 1, read, stderr);
            }
            std::fflush(stderr);
        }
    }
    // Outside the branch above, so the file is closed even when redirection failed.
    if (held_) {
        std::fclose(held_);
        held_ = nullptr;
    }
}

}  // namespace engine
