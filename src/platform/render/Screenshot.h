#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sr {

// Reading the window's pixels back and saving them.
class Screenshot {
public:
    // The current draw framebuffer's pixels, RGBA, top row first.
    static std::vector<std::uint8_t> ReadPixels(glm::ivec2 size);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<std::uint8_t>& rgba);
};

}  // namespace sr
