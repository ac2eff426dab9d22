#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/rgba_image.h"

namespace wb {

// PNG bytes of an opaque picture (RGB, top row first): each row with the
// filter that suits it best and zlib at its strongest, about two thirds of
// what the engine's screenshots take, for pictures kept in the repository.
// Empty for an empty image.
std::vector<std::uint8_t> EncodeCompactPng(const RgbaImage& image);

// Writes EncodeCompactPng's bytes; false and the reason on failure.
bool WriteCompactPng(const std::filesystem::path& file, const RgbaImage& image, std::string* error = nullptr);

}  // namespace wb
