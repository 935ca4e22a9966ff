#pragma once
#include <cstdio>

namespace engine {

// Holds back what is written to standard error, by this process and the libraries in it, from
// construction to Release: the sound libraries say several lines of their own about a machine
// without sound before the game can say its one. What was held is passed on only when asked.
class HeldStandardError {
public:
    HeldStandardError();
    ~HeldStandardError();
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    // Standard error is the process's own again; what was written meanwhile goes to it when
    // `passOn` is set, or is dropped. Once only; the destructor drops what is still held.
    void Release(bool passOn);

private:
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

}  // namespace engine
