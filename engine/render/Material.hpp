#pragma once
#include <string>

#include "engine/core/Asset.hpp"
#include "engine/render/MaterialProperties.hpp"

namespace engine {

class Texture;

// The colour see-through glass takes on its far side alone, the wall behind whatever stands in
// it, in place of "_Color" there; its near side, drawn over what stands in it, keeps "_Color".
constexpr const char* kFarSideColorProperty = "_FarColor";

// A shader and the values it draws with, shared by every renderer that uses it: changing a
// material changes them all. To vary one renderer, give it a property block instead.
class Material : public Asset, public MaterialProperties {
public:
    using Asset::Asset;

    std::string shader = "standard";
    const Texture* mainTexture = nullptr;
};

}  // namespace engine
