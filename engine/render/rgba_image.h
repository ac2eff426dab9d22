#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace wb {

// RGBA8 pixels read back from the screen or from a file. Row 0 is the
// bottom row, as in GL and in Texture.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // Transparent black outside the image.
    Color At(int x, int y) const;
    const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
};

// Writes a PNG (top row first, as image viewers expect); false and the
// reason on failure. Missing folders are created.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error = nullptr);
// Reads PNG, JPEG, BMP or TGA into RGBA8; nothing when unreadable.
std::optional<RgbaImage> ReadImage(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace wb
