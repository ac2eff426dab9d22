/*
 * Creates a folder with its parents and judges success by whether a folder stands there
 * afterwards.
 */
#include "game/archive/data_folder.h"

#include <system_error>

namespace wb {

bool EnsureDataFolder(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    return std::filesystem::is_directory(dataFolder, error);
}

}  // namespace wb
