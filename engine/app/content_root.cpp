/*
 * Only the search above the executable checks on disk that its answer exists; the other sources
 * are returned as they are.
 */
#include "engine/app/content_root.h"

#include <cstdlib>

namespace wb {

std::filesystem::path FindContentRoot(const std::optional<std::string>& explicitDir, const char* argv0) {
    if (explicitDir) return *explicitDir;
    if (const char* env = std::getenv("WB_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    if (argv0) {
        const auto exe = std::filesystem::weakly_canonical(argv0, ec);
        for (auto dir = exe.parent_path(); !ec && !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "content" / "Scenes", ec)) return dir / "content";
            // The root is its own parent, so the test for an empty path alone would not end the
            // climb.
            if (dir == dir.root_path()) break;
        }
    }
    return WB_CONTENT_DIR;
}

}  // namespace wb
