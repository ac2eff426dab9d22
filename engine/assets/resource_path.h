#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace wb {

// Resource paths name content files without their extension, with '/'
// between folders: "Levels/Level12", "Prefabs/People/TPFemaleA (1)".
// Anything that could leave the content folder is refused.
bool IsValidResourcePath(std::string_view path);

// The file of a resource path under the content root, or nothing for an
// invalid path. `extension` includes its dot (".json").
std::optional<std::filesystem::path> ResolveResourcePath(const std::filesystem::path& root, std::string_view path,
                                                         std::string_view extension);

}  // namespace wb
