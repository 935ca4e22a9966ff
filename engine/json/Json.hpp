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
    // Replaces a member of that name, or appends it.
    Json& Set(std::string key, Json value);

    friend bool operator==(const Json& a, const Json& b);

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double float_ = 0.0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace engine
