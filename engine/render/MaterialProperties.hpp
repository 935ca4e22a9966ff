#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// Named float and colour values of a shader. Kept in small flat lists: a material has a handful,
// and setting a name that is already there changes it in place without allocating.
class MaterialProperties {
public:
    void SetFloat(std::string_view name, float value);
    // The value, or `fallback` when the name is not set.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

    void SetColor(std::string_view name, glm::vec4 value);
    glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    bool HasColor(std::string_view name) const;
    // Drops the value, so the material's own shows again; nothing when the name is not set.
    void RemoveColor(std::string_view name);

    void Clear();
    bool isEmpty() const { return floats_.empty() && colors_.empty(); }

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }

private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;
};

}  // namespace engine
