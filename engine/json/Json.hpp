#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A JSON value with object members kept in the order they were written. Game and framework code
// read and write records through it; the parser and writer behind it are nlohmann_json.
class Json {
public:
    enum class Type { Null, Bool, Int, Float, String, Array, Object };
    // Arrays and objects nested deeper than this are refused by Parse; the game's own files
    // nest a handful deep.
    static constexpr size_t kMaxDepth = 64;
    // Larger texts, and arrays or objects with more entries, are refused by Parse: far beyond
    // what the game can use (its largest file is a level pack of about 1,000 levels and 125 KB),
    // and a hostile file cannot make start-up crawl or memory balloon.
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;
    static constexpr size_t kMaxEntries = 250000;

    Json() = default;
    static Json Bool(bool value);
    static Json Int(int64_t value);
    static Json Number(double value);
    // A 32-bit float written in its shortest form (0.17f is written 0.17, not 0.170000002).
    static Json Float(float value);
    static Json String(std::string value);
    static Json Array();
    static Json Object();

    // Parses text; on failure returns nothing and, when asked, says why.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    // Compact text by default; indent > 0 pretty-prints. Always valid JSON: bytes of a string
    // that are not UTF-8 are written as U+FFFD, and a number that is not finite as null.
    std::string Dump(int indent = -1) const;

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsInt() const { return type_ == Type::Int; }
    bool IsNumber() const { return type_ == Type::Int || type_ == Type::Float; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    bool AsBool() const { return bool_; }
    // A real is truncated, and clamped to the int64 range (an asset may hold 1e300).
    int64_t AsInt() const;
    double AsDouble() const { return type_ == Type::Int ? static_cast<double>(int_) : float_; }
    const std::string& AsString() const { return string_; }

    // Arrays.
    const std::vector<Json>& items() const { return items_; }
    Json& Push(Json value);
    size_t size() const { return type_ == Type::Object ? members_.size() : items_.size(); }

    // Objects, in member order.
    const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
    const Json* Find(std::string_view key) const;
    // Replaces a member of that name (where it stands), or appends it.
    Json& Set(std::string key, Json value);

    friend bool operator==(const Json& a, const Json& b);

private:
    // Where member `key` stands, or members_.size().
    size_t MemberAt(std::string_view key) const;
    void Index(size_t member);
    void Reindex();

    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double float_ = 0.0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
    // Once an object has more than a few members, a hash table of their positions (open
    // addressing; a slot holds position + 1, 0 is free), so that reading a large object is
    // linear rather than quadratic.
    std::vector<uint32_t> index_;
};

}  // namespace engine
