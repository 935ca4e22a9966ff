#include "engine/json/Json.hpp"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Format.hpp"

namespace engine {

namespace {
using Ordered = nlohmann::ordered_json;

Json FromNlohmann(const Ordered& value) {
    switch (value.type()) {
        case Ordered::value_t::boolean:
            return Json::Bool(value.get<bool>());
        case Ordered::value_t::number_integer:
            return Json::Int(value.get<int64_t>());
        case Ordered::value_t::number_unsigned:
            // Only integers beyond int64 arrive here; they become numbers rather than wrap.
            if (value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
                return Json::Number(static_cast<double>(value.get<uint64_t>()));
            }
            return Json::Int(static_cast<int64_t>(value.get<uint64_t>()));
        case Ordered::value_t::number_float:
            return Json::Number(value.get<double>());
        case Ordered::value_t::string:
            return Json::String(value.get<std::string>());
        case Ordered::value_t::array: {
            Json array = Json::Array();
            for (const auto& item : value) {
                array.Push(FromNlohmann(item));
            }
            return array;
        }
        case Ordered::value_t::object: {
            Json object = Json::Object();
            for (const auto& [key, item] : value.items()) {
                object.Set(key, FromNlohmann(item));
            }
            return object;
        }
        default:
            return Json();
    }
}

// Reads text only to learn where and why it is not JSON.
struct ErrorFinder : nlohmann::json_sax<Ordered> {
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        message = "at byte " + std::to_string(position) + ": " + error.what();
        return false;
    }
};

Ordered ToNlohmann(const Json& value) {
    switch (value.type()) {
        case Json::Type::Null:
            return nullptr;
        case Json::Type::Bool:
            return value.AsBool();
        case Json::Type::Int:
            return value.AsInt();
        case Json::Type::Float:
            return value.AsDouble();
        case Json::Type::String:
            return value.AsString();
        case Json::Type::Array: {
            Ordered array = Ordered::array();
            for (const auto& item : value.items()) {
                array.push_back(ToNlohmann(item));
            }
            return array;
        }
        case Json::Type::Object: {
            Ordered object = Ordered::object();
            for (const auto& [key, item] : value.members()) {
                object[key] = ToNlohmann(item);
            }
            return object;
        }
    }
    return nullptr;
}
}  // namespace

Json Json::Bool(bool value) {
    Json j;
    j.type_ = Type::Bool;
    j.bool_ = value;
    return j;
}

Json Json::Int(int64_t value) {
    Json j;
    j.type_ = Type::Int;
    j.int_ = value;
    return j;
}

Json Json::Number(double value) {
    Json j;
    j.type_ = Type::Float;
    j.float_ = value;
    return j;
}

Json Json::Float(float value) {
    return Number(std::strtod(FormatFloat(value).c_str(), nullptr));
}

Json Json::String(std::string value) {
    Json j;
    j.type_ = Type::String;
    j.string_ = std::move(value);
    return j;
}

Json Json::Array() {
    Json j;
    j.type_ = Type::Array;
    return j;
}

Json Json::Object() {
    Json j;
    j.type_ = Type::Object;
    return j;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    Ordered parsed = Ordered::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        if (error) {
            ErrorFinder finder;
            Ordered::sax_parse(text.begin(), text.end(), &finder);
            *error = finder.message.empty() ? "not valid JSON" : finder.message;
        }
        return std::nullopt;
    }
    return FromNlohmann(parsed);
}

int64_t Json::AsInt() const {
    if (type_ != Type::Float) {
        return int_;
    }
    // 2^63 is exact as a double; anything at or beyond it (or NaN) would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(float_ < kLimit)) {
        return std::isnan(float_) ? 0 : INT64_MAX;
    }
    return float_ <= -kLimit ? INT64_MIN : static_cast<int64_t>(float_);
}

std::string Json::Dump(int indent) const {
    return ToNlohmann(*this).dump(indent);
}

Json& Json::Push(Json value) {
    items_.push_back(std::move(value));
    return items_.back();
}

const Json* Json::Find(std::string_view key) const {
    for (const auto& [name, value] : members_) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

Json& Json::Set(std::string key, Json value) {
    for (auto& [name, existing] : members_) {
        if (name == key) {
            existing = std::move(value);
            return existing;
        }
    }
    members_.emplace_back(std::move(key), std::move(value));
    return members_.back().second;
}

bool operator==(const Json& a, const Json& b) {
    if (a.IsInt() && b.IsInt()) {
        return a.int_ == b.int_;  // through a double, large neighbours would compare equal
    }
    if (a.IsNumber() && b.IsNumber()) {
        return a.AsDouble() == b.AsDouble();
    }
    if (a.type_ != b.type_) {
        return false;
    }
    switch (a.type_) {
        case Json::Type::Null:
            return true;
        case Json::Type::Bool:
            return a.bool_ == b.bool_;
        case Json::Type::String:
            return a.string_ == b.string_;
        case Json::Type::Array:
            return a.items_ == b.items_;
        case Json::Type::Object:
            return a.members_ == b.members_;
        default:
            return false;
    }
}

}  // namespace engine
