#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Turns a clip file's bytes into a clip, or null with a reason.
using ClipDecoder = std::function<std::unique_ptr<AudioClip>(const std::vector<uint8_t>&,
                                                             std::string, std::string&)>;

// Reads `file` whole and decodes it; `error` then starts with the file's path.
std::unique_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, std::string name,
                                        std::string& error, const ClipDecoder& decode);

}  // namespace engine
