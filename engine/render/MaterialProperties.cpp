/*
 * Stores a shader's named floats and colours in two separate lists, so one name can hold a value
 * in both at once. Setters, getters and presence checks share one linear search, and the setters
 * keep each name at most once per list.
 */
#include "engine/render/MaterialProperties.hpp"

#include <algorithm>

namespace engine {

namespace {

// List deduces as const or not, so Set gets an iterator it can write through and Get a read-only
// one.
template <class List>
auto Find(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& entry) { return entry.first == name; });
}

template <class T>
void Set(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
    if (auto it = Find(list, name); it != list.end()) {
        it->second = value;
    } else {
        // Only a new name is copied into an owned string, so the caller's view need not outlive
        // the call.
        list.emplace_back(std::string(name), value);
    }
}

template <class T>
T Get(const std::vector<std::pair<std::string, T>>& list, std::string_view name, T fallback) {
    auto it = Find(list, name);
    return it != list.end() ? it->second : fallback;
}

}  // namespace

void MaterialProperties::SetFloat(std::string_view name, float value) {
    Set(floats_, name, value);
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    return Get(floats_, name, fallback);
}

bool MaterialProperties::HasFloat(std::string_view name) const {
    return Find(floats_, name) != floats_.end();
}

void MaterialProperties::SetColor(std::string_view name, glm::vec4 value) {
    Set(colors_, name, value);
}

glm::vec4 MaterialProperties::GetColor(std::string_view name, glm::vec4 fallback) const {
    return Get(colors_, name, fallback);
}

bool MaterialProperties::HasColor(std::string_view name) const {
    return Find(colors_, name) != colors_.end();
}

void MaterialProperties::RemoveColor(std::string_view name) {
    if (auto it = Find(colors_, name); it != colors_.end()) {
        // Erasing one entry is enough, since Set never adds a name twice.
        colors_.erase(it);
    }
}

void MaterialProperties::Clear() {
    floats_.clear();
    colors_.clear();
}

}  // namespace engine
