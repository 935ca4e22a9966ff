/*
 * Loads a JSON document from a file, a text or a value parsed elsewhere and hands out its root for
 * field-by-field reading. The caller's error string doubles as the failure state: if it is already
 * non-empty, the file and text constructors read nothing, so one string can run through several
 * readers and keep its first problem. When loading fails, root_ stays null.
 */
#include "engine/json/JsonReader.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/RegularFile.hpp"

namespace engine {

JsonReader::JsonReader(const std::filesystem::path& file, std::string& error)
    : source_(file.string()), error_(error) {
    if (failed()) {
        return;
    }
    std::string text;
    std::string why;
    if (!ReadRegularFile(file, kMaxJsonFileBytes, text, why)) {
        Fail("", why);
        return;
    }
    Parse(text);
}

JsonReader::JsonReader(std::string source, std::string_view text, std::string& error)
    : source_(std::move(source)), error_(error) {
    if (!failed()) {
        Parse(text);
    }
}

JsonReader::JsonReader(std::string source, const Json& root, std::string& error)
    : source_(std::move(source)), root_(&root), error_(error) {}

void JsonReader::Parse(std::string_view text) {
    std::string why;
    parsed_ = Json::Parse(text, &why);
    if (!parsed_) {
        Fail("", "not valid JSON (" + why + ")");
        return;
    }
    root_ = &*parsed_;
}

JsonField JsonReader::root() const {
    return JsonField(*this, root_, "");
}

void JsonReader::Fail(const std::string& field, const std::string& what) const {
    if (failed()) {
        return;
    }
    // With source "save" and an empty field, the caller sees "save: not valid JSON (...)".
    std::string where = field.empty() ? what : QuoteInput(field, 120) + " " + what;
    error_ = source_.empty() ? where : source_ + ": " + where;
}

}  // namespace engine
