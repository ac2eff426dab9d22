#pragma once

#include <filesystem>
#include <string_view>

namespace wb {

// Full path of a save file: `fileName` joined to the data folder.
//
// Gives an empty path (which every save and load treats as "no file") when the
// folder is empty or holds a NUL character, or when `fileName` is not a plain
// file name (empty, ".", "..", or containing a separator or NUL). Callers pass
// the fixed file names of Define and the archives, never outside text.
std::filesystem::path GetArchivePathForSavingFile(const std::filesystem::path& dataFolder,
                                                  std::string_view fileName);

}  // namespace wb
