/*
 * Reads typed, range-checked values out of a parsed document and reports problems under the
 * field's path. Navigation by key or item yields further JsonFields that share one JsonReader, and
 * its failed state is what turns later reads into neutral values. The typed reads pass through
 * Expect, which checks that state and the value's type before anything is converted. A field holds
 * plain pointers, so the reader and the Json tree must outlive it and the tree must not be changed
 * meanwhile.
 */
#include "engine/json/JsonField.hpp"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Format.hpp"
#include "engine/json/JsonReader.hpp"

namespace engine {

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, which Color uses as its test. The
// cast to unsigned char is needed because tolower is undefined for negative values, which a plain
// char may hold.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// On the message's one line, however long or odd the author's text.
std::string Quoted(const std::string& text) {
    return QuoteInput(text);
}

// The shortest text that reads back as `value`: 0.01 prints "0.01", 2147483648 as such.
std::string FormatNumber(double value) {
    // Below 1e15 a whole double converts to int64_t exactly. Larger ones go through the loop, so
    // that 1e300 prints as "1e+300".
    if (std::abs(value) < 1e15 && value == std::floor(value)) {
        return std::to_string(static_cast<int64_t>(value));
    }
    // The fewest digits that read back (emscripten's library has no to_chars for doubles).
    char text[32];
    // 0.25 gives "0.2" at one digit, which reads back differently, and stops at two. Seventeen
    // digits are enough for any finite double; NaN never equals itself, so it runs through to the
    // end.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

}  // namespace

// A field made after a failure gets no value, so IsNull, IsObject, IsArray and Has all answer
// false for it.
JsonField::JsonField(const JsonReader& reader, const Json* json, std::string field)
    : reader_(&reader), json_(reader.failed() ? nullptr : json), field_(std::move(field)) {}

void JsonField::Fail(const std::string& what) const {
    reader_->Fail(field_, what);
}

std::string JsonField::Item(size_t index) const {
    return field_ + "[" + std::to_string(index) + "]";
}

// The reader is asked again at each read, because it may have failed after this field was made.
bool JsonField::Usable() const {
    return !reader_->failed() && json_;
}

// The common gate of the reads. It returns false without a complaint when the document has already
// failed or there is no value, and complains just for a wrong type. An empty path stands for the
// top level and gets its own wording.
bool JsonField::Expect(bool (Json::*is)() const, const char* what) const {
    if (!Usable()) {
        return false;
    }
    if (!(json_->*is)()) {
        Fail(std::string(field_.empty() ? "the top level must be " : "must be ") + what);
        return false;
    }
    return true;
}

// The path is built first, so that a missing member is reported under its own name: "b" inside "a"
// becomes "a.b". After a failure the result has no value, and a chain such as f["a"]["b"] can go
// on without checks.
JsonField JsonField::operator[](std::string_view key) const {
    const std::string field = field_.empty() ? std::string(key) : field_ + "." + std::string(key);
    if (!Expect(&Json::IsObject, "an object")) {
        return JsonField(*reader_, nullptr, field);
    }
    const Json* member = json_->Find(key);
    if (!member) {
        reader_->Fail(field, "is missing");
    }
    return JsonField(*reader_, member, field);
}

// Never complains, so it suits optional members. A member written as null counts as present.
bool JsonField::Has(std::string_view key) const {
    return json_ && json_->IsObject() && json_->Find(key);
}

bool JsonField::CheckObject() const {
    return Expect(&Json::IsObject, "an object");
}

// Stops at the first unknown member and lists the allowed names in the message.
void JsonField::Only(std::initializer_list<std::string_view> keys) const {
    if (!Expect(&Json::IsObject, "an object")) {
        return;
    }
    for (const auto& [key, value] : json_->members()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            std::string known;
            for (std::string_view allowed : keys) {
                known += (known.empty() ? "" : ", ") + std::string(allowed);
            }
            Fail("has an unknown member " + Quoted(key) + " (known: " + known + ")");
            return;
        }
    }
}

// Comes back empty on failure, so a loop over the result simply does nothing.
std::vector<JsonField> JsonField::Items(size_t atLeast) const {
    std::vector<JsonField> items;
    if (!Expect(&Json::IsArray, "an array")) {
        return items;
    }
    if (json_->items().size() < atLeast) {
        Fail("has " + std::to_string(json_->items().size()) + " entries; it needs at least " +
             std::to_string(atLeast));
        return items;
    }
    items.reserve(json_->items().size());
    for (size_t i = 0; i < json_->items().size(); ++i) {
        items.emplace_back(*reader_, &json_->items()[i], Item(i));
    }
    return items;
}

std::vector<std::pair<std::string, JsonField>> JsonField::Members() const {
    std::vector<std::pair<std::string, JsonField>> members;
    if (!Expect(&Json::IsObject, "an object")) {
        return members;
    }
    for (const auto& [key, value] : json_->members()) {
        members.emplace_back(key, JsonField(*reader_, &value, field_ + "." + key));
    }
    return members;
}

std::string JsonField::String() const {
    return Expect(&Json::IsString, "a string") ? json_->AsString() : std::string();
}

std::string JsonField::Name() const {
    std::string name = String();
    // String gives an empty text for a wrong type; leaving here avoids a second complaint about an
    // empty name.
    if (reader_->failed()) {
        return name;
    }
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos) {
        Fail(Quoted(name) + " is not a plain name (non-empty, no \"/\" or \"\\\")");
    }
    return name;
}

bool JsonField::Bool() const {
    return Expect(&Json::IsBool, "true or false") && json_->AsBool();
}

// A real such as 5.0 is refused by type, and so is an integer beyond int64, which the parser
// stores as a Float.
int JsonField::Int(int min, int max) const {
    if (!Expect(&Json::IsInt, "a whole number")) {
        return min;
    }
    // Compared as int64_t before the cast, since 4294967297 cut down to 32 bits would become 1 and
    // could pass the range.
    if (json_->AsInt() < min || json_->AsInt() > max) {
        Fail("is " + std::to_string(json_->AsInt()) + "; it must be from " + std::to_string(min) +
             " to " + std::to_string(max));
        return min;
    }
    return static_cast<int>(json_->AsInt());
}

double JsonField::Number(double min, double max) const {
    return InRange(min, max, FormatNumber);
}

float JsonField::Float(float min, float max) const {
    // A float beyond its finite range would read as infinity.
    const double low = std::max(static_cast<double>(min), -double{FLT_MAX});
    const double high = std::min(static_cast<double>(max), double{FLT_MAX});
    // The limits are compared as doubles, so 1e39 is refused before the cast. In messages, values
    // within float range print in their short float form: a limit of 0.1f reads as 0.1, not as the
    // longer digits of its double.
    return static_cast<float>(InRange(low, high, [](double value) {
        return std::abs(value) <= FLT_MAX ? FormatFloat(static_cast<float>(value))
                                          : FormatNumber(value);
    }));
}

double JsonField::InRange(double min, double max, std::string (*format)(double)) const {
    if (!Expect(&Json::IsNumber, "a number")) {
        return min;
    }
    const double number = json_->AsDouble();
    // Negated so that a NaN, for which both comparisons are false, is refused too.
    if (!(number >= min && number <= max)) {
        Fail("is " + format(number) + "; it must be from " + format(min) + " to " + format(max));
        return min;
    }
    return number;
}

template <int N>
glm::vec<N, float> JsonField::Vector(float min, float max) const {
    glm::vec<N, float> value(min);
    std::vector<JsonField> items = Items(N);
    // Items sets only a minimum, so a longer array is caught here; a failed read also arrives
    // here, as an empty list.
    if (items.size() != N) {
        Fail("must be an array of " + std::to_string(N) + " numbers");
        return value;
    }
    // Each component is checked under its own path, such as "position[1]". Once one fails, it and
    // those after it read as min.
    for (int i = 0; i < N; ++i) {
        value[i] = items[static_cast<size_t>(i)].Float(min, max);
    }
    return value;
}

glm::vec2 JsonField::Vec2(float min, float max) const {
    return Vector<2>(min, max);
}

glm::vec3 JsonField::Vec3(float min, float max) const {
    return Vector<3>(min, max);
}

glm::vec4 JsonField::Vec4(float min, float max) const {
    return Vector<4>(min, max);
}

glm::vec4 JsonField::Color() const {
    const std::string text = String();
    // Starts as opaque white, which is also the result on failure. "#rrggbb" sets three channels
    // and leaves alpha at 1.
    glm::vec4 color(1.0f);
    if (reader_->failed()) {
        return color;
    }
    const bool shaped =
        (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!shaped) {
        Fail(Quoted(text) + " is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return color;
    }
    // Each pass reads two digits after the '#'. "#ff8000" gives the bytes 255, 128 and 0, so 1.0,
    // about 0.502 and 0.0; with nine characters a fourth pass sets alpha.
    for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int byte = HexDigit(text[1 + 2 * i]) * 16 + HexDigit(text[2 + 2 * i]);
        color[static_cast<int>(i)] = static_cast<float>(byte) / 255.0f;
    }
    return color;
}

engine::Ease JsonField::Ease() const {
    const std::string name = String();
    // Without this, a value that is not a string would also be reported as an unknown easing with
    // an empty name.
    if (reader_->failed()) {
        return kDefaultEase;
    }
    std::optional<engine::Ease> ease = EaseFromName(name);
    if (!ease) {
        Fail("names no easing " + Quoted(name) + " (e.g. \"Linear\", \"OutQuad\", \"InOutBack\")");
        return kDefaultEase;
    }
    return *ease;
}

}  // namespace engine
