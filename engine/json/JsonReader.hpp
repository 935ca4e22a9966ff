#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.hpp"
#include "engine/json/JsonField.hpp"

namespace engine {

// One JSON document being read and checked: an asset file, a saved record, a file's text. The
// first problem found goes into the caller's `error`, naming the source and the field; later
// reads return neutral values, so a reader can read a whole document and look at the outcome
// once instead of checking every field. Fields point into the reader: it must outlive them and
// stay where it is.
class JsonReader {
public:
    // Reads and parses a file; the source is its path.
    JsonReader(const std::filesystem::path& file, std::string& error);
    // Parses `text`; `source` names it in messages (none when empty).
    JsonReader(std::string source, std::string_view text, std::string& error);
    // Checks a value already parsed, which must outlive the reader.
    JsonReader(std::string source, const Json& root, std::string& error);
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    JsonField root() const;
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& source() const { return source_; }
    // Keeps only the first problem: the one a fix should start with. `field` may be empty (the
    // document as a whole).
    void Fail(const std::string& field, const std::string& what) const;

private:
    void Parse(std::string_view text);

    std::string source_;
    std::optional<Json> parsed_;
    const Json* root_ = nullptr;
    std::string& error_;
};

}  // namespace engine
