/*
 * Joins a save file name to the data folder after checking both parts, and gives an empty path
 * when either is refused.
 */
#include "game/archive/archive_path.h"

namespace wb {

namespace {

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

// The separator check matters for the join: appending an absolute name such as "/x" would replace
// the folder entirely. "saves" and "abdata1" give "saves/abdata1".
std::filesystem::path GetArchivePathForSavingFile(const std::filesystem::path& dataFolder,
                                                  std::string_view fileName) {
    const auto& folder = dataFolder.native();
    if (folder.empty() || folder.find('\0') != std::filesystem::path::string_type::npos) return {};
    if (!IsPlainFileName(fileName)) return {};
    return dataFolder / std::filesystem::path(fileName);
}

}  // namespace wb
