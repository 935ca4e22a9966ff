#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/json/Json.hpp"
#include "game/content/ContentField.hpp"

// One JSON asset file being read. The first problem found goes into the caller's `error`, naming
// the file and the field; later reads return empty values, so a loader can read a whole file and
// look at the outcome once instead of checking every field.
class ContentFile {
public:
    ContentFile(const std::filesystem::path& file, std::string& error);

    ContentField root() const;
    bool failed() const { return !error_.empty(); }
    const std::string& path() const { return path_; }
    // Keeps only the first problem: the one a fix should start with.
    void Fail(const std::string& field, const std::string& what) const;

private:
    std::string path_;
    std::optional<engine::Json> json_;
    std::string& error_;
};
