#include "engine/platform/gl/GlMeshShaders.hpp"

#include <array>
#include <cstddef>
#include <iterator>

namespace engine {

namespace {

// The programs' names with their lengths, so that a lookup compares few characters.
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(GlMeshShaders::kAll)> names;
    for (size_t i = 0; i < names.size(); ++i) {
        names[i] = GlMeshShaders::kAll[i].program.name;
    }
    return names;
}();

}  // namespace

uint32_t GlMeshShaders::IndexOf(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<uint32_t>(i);
        }
    }
    return name == kFallback ? 0 : IndexOf(kFallback);
}

}  // namespace engine
