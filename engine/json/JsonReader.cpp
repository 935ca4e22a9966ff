/*
 * Loads a JSON document from a file, a text or a ready-made Json and keeps the first error about
 * it in the caller's string. On success root_ points to the top value, root() wraps that in a
 * field, and the fields report back through Fail.
 */
#include "engine/json/JsonReader.hpp"

#include <fstream>
#include <iterator>

namespace engine {

JsonReader::JsonReader(const std::filesystem::path& file, std::string& error)
    : source_(file.string()), error_(error) {
    if (failed()) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail("", "cannot read the file");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Fail("", "cannot read the file");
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

// The tree is not copied, so the caller must keep it alive while the reader is used.
JsonReader::JsonReader(std::string source, const Json& root, std::string& error)
    : source_(std::move(source)), root_(&root), error_(error) {}

void JsonReader::Parse(std::string_view text) {
    std::string why;
    parsed_ = Json::Parse(text, &why);
    if (!parsed_) {
        Fail("", "not valid JSON (" + why + ")");
        return;
    }
    // This points into parsed_, so that value must stay in place while fields use it.
    root_ = &*parsed_;
}

JsonField JsonReader::root() const {
    return JsonField(*this, root_, "");
}

void JsonReader::Fail(const std::string& field, const std::string& what) const {
    if (failed()) {
        return;
    }
    std::string where = field.empty() ? what : "\"" + field + "\" " + what;
    error_ = source_.empty() ? where : source_ + ": " + where;
}

}  // namespace engine
