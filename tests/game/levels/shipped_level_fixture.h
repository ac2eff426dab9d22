#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/job_strategies.h"
#include "app/workbench/component_registration.h"
#include "app/autoplay/job_strategy.h"
#include "engine/camera/camera.h"
#include "game/flow/level_map.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/job_base.h"
#include "tests/game/flow/flow_fixture.h"

namespace wb::test {

// The shipped levels in a fresh content folder, with the manager host the
// level needs and a stand-in for the play scene: the controller's camera
// rig that the level's views move, a recording controller and the map node.
class ShippedLevelTest : public FlowTest {
protected:
    ShippedLevelTest() {
        const std::filesystem::path shipped(WB_CONTENT_DIR);
        const auto options =
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
        for (const char* folder : {"Textures", "Levels", "BonusLevels"})
            std::filesystem::copy(shipped / folder, env.content.path() / folder, options);
        // Everything the game registers, so a level may use any job kind.
        RegisterAllComponents(env.world.components());
        env.Write("Prefabs/Test/Play", R"({"name": "Play", "children": [
            {"name": "Controller", "components": [{"type": "RecordingController"},
                {"type": "ControllerCamera", "settings": {"_virtualCamera": {"object": "Main Camera"},
                                                          "_virtualCameraLookAtObject": {"object": "LookAt"}}}]},
            {"name": "LookAt"},
            {"name": "Main Camera", "tag": "MainCamera", "components": [
                {"type": "Camera", "settings": {"fieldOfView": 55}},
                {"type": "FreeLookCamera", "settings": {"lookAt": {"object": "LookAt"}}}]},
            {"name": "Map"}]})");
        env.Write("Prefabs/Test/Host", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"},
            {"type": "MaterialManager", "settings": {"materialFinishedJobCommon": "Materials/Effects/Gold.mat"}},
            {"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}]})");
    }

    // Starts the host, builds the play stand-in and instantiates `path`
    // under its map node; nullptr when the level is not there.
    LevelMap* Install(const std::string& path) {
        GameObject* managers = env.library.Instantiate("Prefabs/Test/Host");
        host = managers ? managers->GetComponent<Managers>() : nullptr;
        for (int i = 0; host && !host->startupFinished() && i < 10; ++i) env.Tick();
        GameObject* play = env.library.Instantiate("Prefabs/Test/Play");
        if (!play) return nullptr;
        controller = play->FindChild("Controller")->GetComponent<RecordingController>();
        camera = play->FindChild("Main Camera")->GetComponent<Camera>();
        level = env.library.Instantiate(path, play->FindChild("Map"));
        return level ? level->GetComponent<LevelMap>() : nullptr;
    }

    // Prepares and starts the level a frame after it was made, then plays it
    // with the strategy for each job through the pointer alone, until the
    // controller hears of the end or `seconds` of game time have passed.
    // Returns the jobs in the order they were played; onJobStarted sees each
    // in the frame it becomes playable.
    std::vector<const JobBase*> PlayWithStrategies(LevelMap& map, double seconds) {
        env.Tick();
        map.PrepareLevel();
        map.StartLevel();
        std::vector<const JobBase*> played;
        JobStrategy* strategy = nullptr;
        const JobBase* current = nullptr;
        while (env.Now() < seconds && controller->successes + controller->failures == 0) {
            const JobBase* job = PlayableJob(map);
            if (job != current) {
                if (strategy) strategy->Release(env.pointer);
                strategy = job ? StrategyFor(*job) : nullptr;
                current = job;
                if (job) {
                    played.push_back(job);
                    playedInStage.push_back(map.CurrentStageIndex());
                    if (onJobStarted) onJobStarted(*job);
                }
            }
            if (job && strategy) strategy->Step(*job, *camera, env.pointer);
            env.Tick();
        }
        if (strategy) strategy->Release(env.pointer);
        return played;
    }

    Managers* host = nullptr;
    RecordingController* controller = nullptr;
    const Camera* camera = nullptr;
    GameObject* level = nullptr;
    std::vector<std::int32_t> playedInStage;
    std::function<void(const JobBase&)> onJobStarted;
};

}  // namespace wb::test
