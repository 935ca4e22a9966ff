#include "engine/platform/gl/GlMeshShaders.hpp"

#include <cstddef>
#include <iterator>

namespace engine {

uint32_t GlMeshShaders::IndexOf(std::string_view name) {
    for (size_t i = 0; i < std::size(kAll); ++i) {
        if (kAll[i].program.name == name) {
            return static_cast<uint32_t>(i);
        }
    }
    return name == kFallback ? 0 : IndexOf(kFallback);
}

}  // namespace engine
