/*
 * Writes and reads RGBA8 pictures through stb, turning its failures into a message that starts
 * with the path.
 */
#include "engine/platform/gl/PngFile.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine::PngFile {

bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
           std::string& error) {
    // stb gets a bare pointer, so the buffer must hold exactly four bytes per pixel.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = path + ": no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
          std::string& error) {
    int channels = 0;
    // The final 4 asks for RGBA whatever the file stores; `channels` receives the file's own
    // count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = path + ": " + stbi_failure_reason();
        return false;
    }
    // The pixels are copied out because stb's buffer must be released with stbi_image_free.
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine::PngFile
