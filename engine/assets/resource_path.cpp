/*
 * Checks slash-separated content names and turns them into file paths under a root folder.
 * Resolving runs the check first, so a refused name never reaches the file system path.
 */
#include "engine/assets/resource_path.h"

namespace wb {

bool IsValidResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // With no further '/', find gives npos and min cuts it to the size, so the last part is
        // checked too.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResolveResourcePath(const std::filesystem::path& root,
                                                         std::string_view path, std::string_view extension) {
    if (!IsValidResourcePath(path)) return std::nullopt;
    std::filesystem::path file = root / std::filesystem::path(std::string(path));
    // Appended, not replaced: "A.v2" with ".json" becomes "A.v2.json".
    if (!extension.empty() && file.extension() != extension) file += std::string(extension);
    return file;
}

}  // namespace wb
