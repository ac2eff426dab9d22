#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace wb {

// Tells whether the object template at a resource path such as "Levels/Level12"
// can be loaded.
using TemplateExists = std::function<bool(const std::string& resourcePath)>;

// The most level templates a folder may hold.
inline constexpr std::int32_t MaxLevelTemplateCount = 10000;

// Resource path of a level template: the folder, "/", "Level" and the level
// number (from 1), for example "Levels/Level12".
std::string LevelResourcePath(std::string_view folderName, std::int32_t levelNumber);

// Number of level templates in a folder, numbered from 1 without gaps (at most
// MaxLevelTemplateCount), found with a binary search that loads at most 17 of
// them. 0 when the folder holds none or `exists` is empty.
std::int32_t CalculateMaxLevelInFolder(std::string_view folderName, const TemplateExists& exists);

}  // namespace wb
