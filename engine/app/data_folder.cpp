/*
 * Finds the folder for the saves, skipping an environment variable that is set but empty.
 */
#include "engine/app/data_folder.h"

#include <cstdlib>

#include <SDL.h>

namespace wb {

std::filesystem::path FindDataFolder(const std::optional<std::string>& explicitDir) {
    if (explicitDir) return *explicitDir;
    if (const char* env = std::getenv("WORKBENCH_DATA_DIR"); env && *env) return env;
    // An empty organisation gives <base>/workbench/.
    char* pref = SDL_GetPrefPath("", "workbench");
    if (!pref) return {};
    // The path copies SDL's string, which can then be given back with SDL_free.
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}

}  // namespace wb
