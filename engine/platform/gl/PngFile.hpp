#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG pictures on disk, as RGBA8 rows top to bottom.
namespace PngFile {

bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
           std::string& error);
bool Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
          std::string& error);

}  // namespace PngFile

}  // namespace engine
