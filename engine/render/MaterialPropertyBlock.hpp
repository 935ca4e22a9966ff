#pragma once
#include "engine/render/MaterialProperties.hpp"

namespace engine {

// Values that override a renderer's shared material for that renderer alone. A plain value:
// read it from a renderer, change it, write it back. Reusing one block for every read keeps its
// storage, so the round trip allocates nothing once the names are known.
class MaterialPropertyBlock : public MaterialProperties {};

}  // namespace engine
