/*
 * Connects the level order to the engine: GameEnvironment supplies the data folder and settings,
 * and TemplateLibrary tells whether a level template can be loaded. The constructor builds a
 * VirtualLevels with an empty folder so that the accessors have an object to use before Initialize
 * replaces it with the configured one.
 */
#include "game/archive/level_manager.h"

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "game/frame/game_environment.h"

namespace wb {

LevelManager::LevelManager() {
    _virtualLevelManager.emplace(std::filesystem::path(),
                                 [this](const std::string& path) { return _TemplateCanLoad(path); });
}

void LevelManager::Initialize() {
    const auto* environment = world().GetService<GameEnvironment>();
    VirtualLevels::Settings settings;
    if (const auto first = environment ? environment->firstLevel() : std::nullopt) {
        // A level designer's run: this template now, the rest in order after it.
        settings._isDebugTestLevel = true;
        // One is taken off the configured number, so a first level of 12 is passed on as 11.
        settings._testRealLevelIndex = *first - 1;
    }
    if (environment) settings._UseBonusLevel = environment->useBonusLevels();
    // Emplacing destroys the earlier VirtualLevels, so a reference taken from virtualLevels()
    // before this call is no longer valid. The callback captures this, which ties it to the
    // manager's address.
    _virtualLevelManager.emplace(
        environment ? environment->dataFolder() : std::filesystem::path(),
        [this](const std::string& path) { return _TemplateCanLoad(path); }, settings,
        RandomGenerator::Instance(), [&log = world().log()](const std::string& line) { log.Warning(line); });
    _levels().Initialize();
    _status = ManagerStatus::Started;
}

bool LevelManager::_TemplateCanLoad(const std::string& resourcePath) const {
    auto* library = world().GetService<TemplateLibrary>();
    return library && library->Load(resourcePath) != nullptr;
}

GameObject* LevelManager::_InstantiateCurrentLevel(GameObject* parent) {
    const std::string path = GetPathOfCurrentPlayingLevel();
    auto* library = world().GetService<TemplateLibrary>();
    if (path.empty() || !library) return nullptr;
    const GameObject* prefab = library->Load(path);
    if (!prefab) return nullptr;
    return &world().Instantiate(*prefab, parent);
}

}  // namespace wb
