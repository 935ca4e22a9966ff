#pragma once
// A copy of the shipped assets for one fuzzing process: every file a link to the shipped one,
// but for one file, which the fuzzer writes anew for each input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

class FuzzAssets {
public:
    // `replaced` is relative to the assets folder ("skins/skins.json").
    explicit FuzzAssets(const std::filesystem::path& replaced) {
        namespace fs = std::filesystem;
        const fs::path shipped = FLASKSORT_ASSETS_DIR;
        root_ = fs::temp_directory_path() / ("flasksort-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            const fs::path relative = fs::relative(entry.path(), shipped);
            if (entry.is_directory()) {
                fs::create_directories(root_ / relative);
            } else if (relative != replaced) {
                fs::create_directories((root_ / relative).parent_path());
                fs::create_symlink(entry.path(), root_ / relative);
            }
        }
        file_ = root_ / replaced;
        fs::create_directories(file_.parent_path());
    }
    ~FuzzAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    FuzzAssets(const FuzzAssets&) = delete;
    FuzzAssets& operator=(const FuzzAssets&) = delete;

    void Write(const uint8_t* data, size_t size) {
        std::ofstream(file_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string directory() const { return root_.string(); }

private:
    std::filesystem::path root_;
    std::filesystem::path file_;
};

}  // namespace fuzz
