#pragma once

#include <filesystem>

namespace wb {

// Creates the data folder (and its parents) when it does not exist yet; true
// when it exists afterwards. Saves into a missing folder would otherwise fail.
bool EnsureDataFolder(const std::filesystem::path& dataFolder);

}  // namespace wb
