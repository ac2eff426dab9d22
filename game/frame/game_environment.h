#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/world.h"

namespace wb {

// The world and the data folder the game's process-wide helpers use.
//
// The engine has no global world, yet a few statics need one: the manager
// host lookup (Managers::Instance before any host registered), the template
// loader (ResourceLoader), the camera and scene helpers. The app binds the
// world once at start by adding this service:
//
//   world.AddService<GameEnvironment>(world, dataFolder);
//
// The binding ends with the service, that is with the world, so no static
// ever points at a world that is gone. Services on the manager host read the
// data folder from their own world's GameEnvironment.
class GameEnvironment final : public WorldService {
public:
    // `dataFolder` is the application's private data folder; an empty one
    // keeps the save files in memory only.
    GameEnvironment(World& world, std::filesystem::path dataFolder);
    ~GameEnvironment() override;
    GameEnvironment(const GameEnvironment&) = delete;
    GameEnvironment& operator=(const GameEnvironment&) = delete;

    // The environment bound last among those that still exist, or nullptr.
    static GameEnvironment* Current();
    // The bound world, or nullptr.
    static World* CurrentWorld();

    World& world() const { return _world; }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }

    // The wall clock behind the dates in the saves: the system's, unless a
    // recorded or replayed run sets one that starts at the recorded time.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Level template (from 1) the run starts at instead of the saved progress.
    void SetFirstLevel(std::optional<int> levelNumber) { _firstLevel = levelNumber; }
    std::optional<int> firstLevel() const { return _firstLevel; }
    // Bonus levels join the play order when on; the shipped game keeps them off.
    // Read once, when the level service starts.
    void SetUseBonusLevels(bool on) { _useBonusLevels = on; }
    bool useBonusLevels() const { return _useBonusLevels; }
    void SetClock(Clock clock) { _clock = std::move(clock); }
    std::chrono::system_clock::time_point Now() const {
        return _clock ? _clock() : std::chrono::system_clock::now();
    }

private:
    World& _world;
    std::filesystem::path _dataFolder;
    Clock _clock;
    std::optional<int> _firstLevel;
    bool _useBonusLevels = false;
};

}  // namespace wb
