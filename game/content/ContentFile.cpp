/*
 * Reads one JSON file whole, parses it and hands out its root; the caller's error string doubles
 * as the failure flag.
 */
#include "game/content/ContentFile.hpp"

#include <fstream>
#include <iterator>

ContentFile::ContentFile(const std::filesystem::path& file, std::string& error)
    : path_(file.string()), error_(error) {
    // Text already in the string counts as a failure, so loaders sharing one string do not open
    // further files after a problem.
    if (failed()) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail("", "cannot read the file");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    json_ = engine::Json::Parse(text, &why);
    if (!json_) {
        Fail("", "not valid JSON (" + why + ")");
    }
}

ContentField ContentFile::root() const {
    return ContentField(*this, json_ ? &*json_ : nullptr, "");
}

void ContentFile::Fail(const std::string& field, const std::string& what) const {
    if (failed()) {
        return;
    }
    error_ = field.empty() ? path_ + ": " + what : path_ + ": \"" + field + "\" " + what;
}
