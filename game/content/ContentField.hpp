#pragma once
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

class ContentFile;

// A value inside a ContentFile together with its field path ("skins[2].colorVariants[0]"), so
// every complaint about it names the file and the field. Once the file has failed, every read
// returns an empty value and reports nothing more.
class ContentField {
public:
    ContentField(const ContentFile& file, const engine::Json* json, std::string field);

    // A member that must be there.
    ContentField operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    // Refuses members outside `keys`: a misspelt field would otherwise be silently ignored.
    void Only(std::initializer_list<std::string_view> keys) const;
    // The items of an array with at least `atLeast` of them.
    std::vector<ContentField> Items(size_t atLeast = 0) const;
    // The members of an object, in the order written.
    std::vector<std::pair<std::string, ContentField>> Members() const;

    std::string String() const;
    // A non-empty name that may also serve as a file name: no path separators, not "." or "..".
    std::string Name() const;
    bool Bool() const;
    int Int(int min, int max) const;
    float Float(float min, float max) const;
    glm::vec2 Vec2(float min, float max) const;
    glm::vec3 Vec3(float min, float max) const;
    // "#rrggbb" or "#rrggbbaa".
    glm::vec4 Color() const;
    // An easing curve by name, e.g. "OutQuad".
    engine::Ease Ease() const;

    void Fail(const std::string& what) const;
    const std::string& field() const { return field_; }
    std::string Item(size_t index) const;

private:
    bool Expect(bool (engine::Json::*is)() const, const char* what) const;
    float Number(const engine::Json& value, const std::string& field, float min, float max) const;

    const ContentFile* file_;
    const engine::Json* json_;
    std::string field_;
};
