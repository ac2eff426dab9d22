/*
 * Builds the player's save records from the world's GameEnvironment, loads them and marks the
 * service started; it also probes whether a level template can be loaded.
 */
#include "game/archive/archive_manager.h"

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "game/archive/level_template_count.h"
#include "game/frame/define.h"
#include "game/frame/game_environment.h"

namespace wb {

void ArchiveManager::Initialize() {
    const auto* environment = world().GetService<GameEnvironment>();
    // The warning callback holds the world's log by reference, so that log must outlive _archives.
    _archives = PlayerArchives(
        environment ? environment->dataFolder() : std::filesystem::path(),
        [&log = world().log()](const std::string& line) { log.Warning(line); },
        ArchiveDate::FromSystemTime(environment ? environment->Now() : std::chrono::system_clock::now()));
    _archives.Initialize();
    _status = ManagerStatus::Started;
}

// Without a TemplateLibrary service the answer is false for any level.
bool ArchiveManager::_IsLevelExist(int level) const {
    auto* library = world().GetService<TemplateLibrary>();
    return library && library->Load(LevelResourcePath(Define::FolderNameLevel, level)) != nullptr;
}

}  // namespace wb
