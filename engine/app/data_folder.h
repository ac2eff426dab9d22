#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wb {

// The application's private data folder: an explicit choice (--data-dir),
// else $WORKBENCH_DATA_DIR, else the platform's per-user folder (on Linux
// $XDG_DATA_HOME/workbench or ~/.local/share/workbench). Empty when none
// can be had, which keeps saves in memory.
std::filesystem::path FindDataFolder(const std::optional<std::string>& explicitDir);

}  // namespace wb
