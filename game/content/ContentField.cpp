/*
 * Reads typed values out of a parsed JSON tree and checks each one as it is taken. A ContentField
 * pairs a node with its path, and stepping into a member or an item makes a new field with a
 * longer path. A failed check is recorded in the shared ContentFile, after which the reads give
 * fallback values, so a caller can chain them without testing each step. Fields hold plain
 * pointers to the file and its tree and must not outlive them.
 */
#include "game/content/ContentField.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.hpp"
#include "game/content/ContentFile.hpp"

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit; 'f' and 'F' both give 'f' - 'a' + 10
// = 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// Once the file has failed the node is dropped, so a field made from then on reads as empty even
// when a valid node is passed in.
ContentField::ContentField(const ContentFile& file, const engine::Json* json, std::string field)
    : file_(&file), json_(file.failed() ? nullptr : json), field_(std::move(field)) {}

void ContentField::Fail(const std::string& what) const {
    file_->Fail(field_, what);
}

std::string ContentField::Item(size_t index) const {
    return field_ + "[" + std::to_string(index) + "]";
}

// The type test shared by the readers, with the Json predicate passed as a member pointer. It
// returns true only when json_ may be dereferenced; after an earlier failure it returns false
// without a second complaint.
bool ContentField::Expect(bool (engine::Json::*is)() const, const char* what) const {
    if (file_->failed() || !json_) {
        return false;
    }
    if (!(json_->*is)()) {
        Fail(std::string("must be ") + what);
        return false;
    }
    return true;
}

ContentField ContentField::operator[](std::string_view key) const {
    // The root has an empty path, so its member is "skins" and not ".skins"; one level down it
    // becomes "skins[2].name".
    const std::string field = field_.empty() ? std::string(key) : field_ + "." + std::string(key);
    if (!Expect(&engine::Json::IsObject, "an object")) {
        return ContentField(*file_, nullptr, field);
    }
    const engine::Json* member = json_->Find(key);
    if (!member) {
        // The complaint carries the path of the absent member, not of its parent. The field
        // returned below then has no node, so reads chained onto it stay quiet.
        file_->Fail(field, "is missing");
    }
    return ContentField(*file_, member, field);
}

// Makes no complaint: a missing node or a value that is not an object simply has no such member.
// That lets a loader test for optional members.
bool ContentField::Has(std::string_view key) const {
    return json_ && json_->IsObject() && json_->Find(key);
}

void ContentField::Only(std::initializer_list<std::string_view> keys) const {
    if (!Expect(&engine::Json::IsObject, "an object")) {
        return;
    }
    for (const auto& [key, value] : json_->members()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            std::string known;
            for (std::string_view allowed : keys) {
                known += (known.empty() ? "" : ", ") + std::string(allowed);
            }
            // One unknown member is enough to stop, as the file keeps a single complaint; the
            // message lists the allowed names to help spot a misspelling.
            Fail("has an unknown member " + Quoted(key) + " (known: " + known + ")");
            return;
        }
    }
}

std::vector<ContentField> ContentField::Items(size_t atLeast) const {
    std::vector<ContentField> items;
    if (!Expect(&engine::Json::IsArray, "an array")) {
        return items;
    }
    if (json_->items().size() < atLeast) {
        Fail("has " + std::to_string(json_->items().size()) + " entries; it needs at least " +
             std::to_string(atLeast));
        return items;
    }
    for (size_t i = 0; i < json_->items().size(); ++i) {
        items.emplace_back(*file_, &json_->items()[i], Item(i));
    }
    return items;
}

std::vector<std::pair<std::string, ContentField>> ContentField::Members() const {
    std::vector<std::pair<std::string, ContentField>> members;
    if (!Expect(&engine::Json::IsObject, "an object")) {
        return members;
    }
    for (const auto& [key, value] : json_->members()) {
        members.emplace_back(key, ContentField(*file_, &value, field_ + "." + key));
    }
    return members;
}

std::string ContentField::String() const {
    return Expect(&engine::Json::IsString, "a string") ? json_->AsString() : std::string();
}

std::string ContentField::Name() const {
    std::string name = String();
    // A value of the wrong type has already been reported, and the empty string is then a fallback
    // that should not be judged as a name.
    if (file_->failed()) {
        return name;
    }
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos) {
        Fail(Quoted(name) + " is not a plain name (non-empty, no \"/\" or \"\\\")");
    }
    return name;
}

bool ContentField::Bool() const {
    return Expect(&engine::Json::IsBool, "true or false") && json_->AsBool();
}

int ContentField::Int(int min, int max) const {
    if (!Expect(&engine::Json::IsInt, "a whole number")) {
        return min;
    }
    // The range is tested before the cast, so the narrowing below sees only values that lie
    // between two ints.
    if (json_->AsInt() < min || json_->AsInt() > max) {
        Fail("is " + std::to_string(json_->AsInt()) + "; it must be from " + std::to_string(min) +
             " to " + std::to_string(max));
        return min;
    }
    return static_cast<int>(json_->AsInt());
}

float ContentField::Number(const engine::Json& value, const std::string& field, float min,
                           float max) const {
    if (!value.IsNumber()) {
        file_->Fail(field, "must be a number");
        return min;
    }
    const double number = value.AsDouble();
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(number >= min && number <= max)) {
        file_->Fail(field, "is " + engine::FormatFloat(static_cast<float>(number)) +
                               "; it must be from " + engine::FormatFloat(min) + " to " +
                               engine::FormatFloat(max));
        return min;
    }
    return static_cast<float>(number);
}

float ContentField::Float(float min, float max) const {
    return file_->failed() || !json_ ? min : Number(*json_, field_, min, max);
}

glm::vec2 ContentField::Vec2(float min, float max) const {
    glm::vec2 value(min);
    // Items refuses an array that is too short; the size test after it catches one that is too
    // long. If the file had already failed, the list is empty and the extra Fail changes nothing.
    std::vector<ContentField> items = Items(2);
    if (items.size() != 2) {
        Fail("must be an array of 2 numbers");
        return value;
    }
    for (int i = 0; i < 2; ++i) {
        value[i] = items[static_cast<size_t>(i)].Float(min, max);
    }
    return value;
}

glm::vec3 ContentField::Vec3(float min, float max) const {
    glm::vec3 value(min);
    std::vector<ContentField> items = Items(3);
    if (items.size() != 3) {
        Fail("must be an array of 3 numbers");
        return value;
    }
    for (int i = 0; i < 3; ++i) {
        value[i] = items[static_cast<size_t>(i)].Float(min, max);
    }
    return value;
}

glm::vec4 ContentField::Color() const {
    const std::string text = String();
    glm::vec4 color(1.0f);
    if (file_->failed()) {
        return color;
    }
    const bool shaped =
        (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!shaped) {
        Fail(Quoted(text) + " is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return color;
    }
    // Each pass turns two digits into one channel. For "#ff8000" the pairs give 255, 128 and 0, so
    // 1.0, about 0.502 and 0.0; the loop ends at index 7 and alpha keeps its initial 1.0.
    for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int byte = HexDigit(text[1 + 2 * i]) * 16 + HexDigit(text[2 + 2 * i]);
        color[static_cast<int>(i)] = static_cast<float>(byte) / 255.0f;
    }
    return color;
}

engine::Ease ContentField::Ease() const {
    const std::string name = String();
    if (file_->failed()) {
        return engine::kDefaultEase;
    }
    std::optional<engine::Ease> ease = engine::EaseFromName(name);
    if (!ease) {
        Fail("names no easing " + Quoted(name) + " (e.g. \"Linear\", \"OutQuad\", \"InOutBack\")");
        return engine::kDefaultEase;
    }
    return *ease;
}
