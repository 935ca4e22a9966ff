#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"

namespace engine {

// A picture for sprites and materials: either RGBA8 pixels made in code (rows top to bottom) or
// a file under assets/ that the renderer loads.
class Texture : public Asset {
public:
    using Asset::Asset;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, or empty when `path` is used
    std::string path;
    // The renderer's name for the uploaded texture; 0 until it is uploaded. Kept on the asset
    // so that every user of the texture shares one upload.
    mutable unsigned gpuId = 0;
};

}  // namespace engine
