/*
 * Works out level coins, captions, save paths and paint colours. The coin rule reads the
 * changeable LEVEL_UP_INCREASING_PERCENTAGE, so its results follow that value. The save path
 * depends on the current GameEnvironment for its folder.
 */
#include "game/frame/afx_global.h"

#include <algorithm>

#include "game/archive/archive_path.h"
#include "game/archive/saturating_int.h"
#include "game/frame/define.h"

namespace wb {

std::int32_t AfxGlobal::GetCollectedCoin(std::int32_t virtualLevel, bool bLevelSucceeded) {
    const std::int32_t base = Define::BaseCoinForLevelComplete;
    if (virtualLevel <= 0) return base;
    // At level 5 with a share of 0.1 and base 100, 50.5 is cut to 50: success pays 150, and
    // failure 150 * 0.3 + 0.5 = 45.5, cut to 45.
    float raised = LEVEL_UP_INCREASING_PERCENTAGE * static_cast<float>(base);
    raised *= static_cast<float>(virtualLevel);
    raised += 0.5f;
    // Far levels would pass the int32 limit: the reward stops there.
    const std::int32_t x = SaturateToInt32(static_cast<std::int64_t>(std::min<double>(raised, 1e18)));
    const std::int32_t succeeded = SaturatingAdd(base, x);
    if (bLevelSucceeded) return succeeded;
    return SaturateToInt32(static_cast<std::int64_t>(static_cast<double>(succeeded) * 0.3 + 0.5));
}

std::string AfxGlobal::LevelNumberToLevelText(std::int32_t levelNumber) {
    return "Level " + std::to_string(levelNumber);
}

std::filesystem::path AfxGlobal::GetArchivePathForSavingFile(std::string_view fileName) {
    const GameEnvironment* environment = GameEnvironment::Current();
    if (!environment) return {};
    // The wb:: prefix selects the free function; without it the name would find this member.
    return wb::GetArchivePathForSavingFile(environment->dataFolder(), fileName);
}

std::vector<Color> AfxGlobal::GetPaintPalette() {
    constexpr auto c = [](int r, int g, int b) {
        return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                     static_cast<float>(b) / 255.0f, 1.0f);
    };
    return {c(226, 118, 39), c(241, 181, 0), c(11, 144, 6),  c(200, 200, 200),
            c(157, 11, 217), c(195, 0, 0),   c(21, 63, 214), c(43, 43, 34)};
}

}  // namespace wb
