#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wb {

// Where content lives: an explicit choice, else $WB_CONTENT_DIR, else the
// folder next to the executable, else the source tree's.
std::filesystem::path FindContentRoot(const std::optional<std::string>& explicitDir, const char* argv0);

}  // namespace wb
