/*
 * Answers template lookups from two counts instead of files, so a test can add or remove levels by
 * changing a number, and counts the queries made through Exists().
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/archive/level_template_count.h"
#include "game/frame/define.h"

namespace wb::test {

// A set of level templates "Levels/Level1" to "Levels/LevelN" and
// "BonusLevels/Level1" to "BonusLevels/LevelM" that counts how often it is asked.
struct TemplateCatalog {
    std::int32_t levels = 0;
    std::int32_t bonusLevels = 0;
    int probes = 0;

    bool Contains(const std::string& path) const {
        return InFolder(path, Define::FolderNameLevel, levels) ||
               InFolder(path, Define::FolderNameBonusLevel, bonusLevels);
    }

    TemplateExists Exists() {
        // The callable points back at this catalog, which must stay in place and outlive it; later
        // changes to the counts take effect at once.
        return [this](const std::string& path) {
            ++probes;
            return Contains(path);
        };
    }

private:
    static bool InFolder(const std::string& path, std::string_view folder, std::int32_t count) {
        const std::string prefix = std::string(folder) + "/" + std::string(Define::FileNameLevelPrefix);
        if (path.rfind(prefix, 0) != 0) return false;
        std::int32_t number = 0;
        const char* begin = path.data() + prefix.size();
        const char* end = path.data() + path.size();
        const auto [stop, error] = std::from_chars(begin, end, number);
        // "Level7x" fails as parsing stops early, and "Level07" parses as 7 but differs from the
        // rebuilt path.
        return error == std::errc() && stop == end && number >= 1 && number <= count &&
               path == LevelResourcePath(folder, number);
    }
};

}  // namespace wb::test
