#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Json.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

class JsonReader;

// A value inside a JsonReader's document together with its field path
// ("skins[2].colorVariants[0]"), so every complaint about it names the source and the field.
// Every read checks the value's type and range; once the document has failed, every read
// returns a neutral value (the low end of its range) and reports nothing more.
class JsonField {
public:
    JsonField(const JsonReader& reader, const Json* json, std::string field);

    // A member that must be there.
    JsonField operator[](std::string_view key) const;
    // Whether this is an object with that member.
    bool Has(std::string_view key) const;
    bool IsNull() const { return json_ && json_->IsNull(); }
    bool IsObject() const { return json_ && json_->IsObject(); }
    bool IsArray() const { return json_ && json_->IsArray(); }
    // Complains unless this is an object; whether it is.
    bool CheckObject() const;
    // Refuses members outside `keys`: a misspelt field would otherwise be silently ignored.
    void Only(std::initializer_list<std::string_view> keys) const;
    // The items of an array with at least `atLeast` of them.
    std::vector<JsonField> Items(size_t atLeast = 0) const;
    // The members of an object, in the order written.
    std::vector<std::pair<std::string, JsonField>> Members() const;

    std::string String() const;
    // A non-empty name that may also serve as a file name: no path separators, not "." or "..".
    std::string Name() const;
    bool Bool() const;
    // A whole number written as one (5, not 5.0) from `min` to `max`.
    int Int(int min, int max) const;
    // Any finite number from `min` to `max`.
    double Number(double min, double max) const;
    float Float(float min, float max) const;
    glm::vec2 Vec2(float min, float max) const;
    glm::vec3 Vec3(float min, float max) const;
    glm::vec4 Vec4(float min, float max) const;
    // "#rrggbb" or "#rrggbbaa".
    glm::vec4 Color() const;
    // An easing curve by name, e.g. "OutQuad".
    engine::Ease Ease() const;

    void Fail(const std::string& what) const;
    const std::string& field() const { return field_; }

private:
    bool Usable() const;
    bool Expect(bool (Json::*is)() const, const char* what) const;
    std::string Item(size_t index) const;
    // A number from `min` to `max`; a complaint writes numbers with `format`.
    double InRange(double min, double max, std::string (*format)(double)) const;
    template <int N>
    glm::vec<N, float> Vector(float min, float max) const;

    const JsonReader* reader_;
    const Json* json_;
    std::string field_;
};

}  // namespace engine
