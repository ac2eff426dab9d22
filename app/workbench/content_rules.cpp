/*
 * Runs the game's slice rules over the level, bonus level and prefab templates and gathers what
 * they find. TemplatePaths turns the files on disk into resource paths, and CheckGameContentRules
 * loads each one and passes its root object to SliceContentProblems. The result is a list in path
 * order, empty when the rules find nothing.
 */
#include "app/workbench/content_rules.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/core/game_object.h"
#include "game/jobs/shaping/slice/slice_content_check.h"

namespace wb {
namespace {

// Resource paths of the templates the rules look at, sorted.
std::vector<std::string> TemplatePaths(const std::filesystem::path& root) {
    std::vector<std::string> paths;
    for (const char* folder : {"Levels", "BonusLevels", "Prefabs"}) {
        std::error_code ec;
        // A missing folder sets ec and ends the loop at once, so content without bonus levels, for
        // example, still has its other folders scanned.
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            std::string relative = std::filesystem::relative(it->path(), root).generic_string();
            // Drops the five characters of ".json", as the library takes paths without it:
            // "Levels/Level1.json" has 18 characters and becomes the 13 of "Levels/Level1".
            relative.resize(relative.size() - 5);
            paths.push_back(std::move(relative));
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

ContentErrors CheckGameContentRules(TemplateLibrary& library) {
    ContentErrors problems;
    for (const std::string& path : TemplatePaths(library.contentRoot())) {
        const GameObject* root = library.Load(path);
        // A template that does not load has no objects to check, and its load error belongs to
        // CheckAll.
        if (!root) continue;
        ContentErrors found = SliceContentProblems(*root, path);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace wb
