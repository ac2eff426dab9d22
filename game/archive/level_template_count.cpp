/*
 * Builds level template paths and finds the highest number in a folder by probing them through a
 * callback.
 */
#include "game/archive/level_template_count.h"

#include "game/frame/define.h"

namespace wb {

std::string LevelResourcePath(std::string_view folderName, std::int32_t levelNumber) {
    std::string path(folderName);
    path += '/';
    path += Define::FileNameLevelPrefix;
    path += std::to_string(levelNumber);
    return path;
}

std::int32_t CalculateMaxLevelInFolder(std::string_view folderName, const TemplateExists& exists) {
    if (!exists) return 0;
    const auto levelExists = [&](std::int32_t number) {
        return exists(LevelResourcePath(folderName, number));
    };
    std::int32_t high = MaxLevelTemplateCount;
    std::int32_t low = levelExists(MaxLevelTemplateCount) ? MaxLevelTemplateCount : 1;
    // Here low moves only to numbers that exist and high only to missing ones. Three templates end
    // at 3 and 4, giving 3; none ends at 1 and 2, giving 0.
    while (high - low >= 2) {
        const std::int32_t mid = low + (high - low) / 2;
        if (levelExists(mid)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    if (levelExists(high)) return high;
    if (levelExists(low)) return low;
    return 0;
}

}  // namespace wb
