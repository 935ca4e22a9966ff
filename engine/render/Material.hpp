#pragma once
#include <string>

#include "engine/core/Asset.hpp"
#include "engine/render/MaterialProperties.hpp"

namespace engine {

class Texture;

// A shader and the values it draws with, shared by every renderer that uses it: changing a
// material changes them all. To vary one renderer, give it a property block instead.
class Material : public Asset, public MaterialProperties {
public:
    using Asset::Asset;

    std::string shader = "standard";
    const Texture* mainTexture = nullptr;
};

}  // namespace engine
