#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ads/ads_setup.h"
#include "engine/ads/register_ads_components.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_setup.h"
#include "engine/audio/register_audio_components.h"
#include "game/archive/archive_virtual_level_status.h"
#include "game/archive/level_manager.h"
#include "game/flow/flow_components.h"
#include "game/flow/level_map.h"
#include "game/flow/play/controller_game.h"
#include "game/flow/play/play_components.h"
#include "game/frame/afx_global.h"
#include "game/frame/game_state.h"
#include "game/services/service_components.h"
#include "game/ui/screens/controller_ui.h"
#include "game/ui/screens/screen_components.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/jobs/framework/job_world.h"
#include "tests/support/temp_dir.h"

namespace wb::test {

// The play scene's root node named `name`, or a null document.
inline nlohmann::json& PlaySceneRoot(nlohmann::json& scene, const std::string& name) {
    for (nlohmann::json& node : scene["objects"])
        if (node.value("name", "") == name) return node;
    static nlohmann::json none;
    return none;
}
// The settings of the component `type` on the root named `name`.
inline nlohmann::json& PlaySceneSettings(nlohmann::json& scene, const std::string& name,
                                         const std::string& type) {
    for (nlohmann::json& component : PlaySceneRoot(scene, name)["components"])
        if (component["type"] == type) return component["settings"];
    static nlohmann::json none;
    return none;
}

// The shipped play scene on a headless world with every service the game
// runs with (sound and haptics recorded, simulated ads that close
// themselves, analytics recorded), a data folder of its own and levels made
// of recording jobs: "Levels/Level<n>" has a root named "Level<n>" and one
// stage per entry of its job letters (see LevelJson). The lobby is a bare
// scene that only carries the manager host.
class PlayTest : public ::testing::Test {
protected:
    using json = nlohmann::json;

    PlayTest() : env(data.path()), sound(InstallAudio(env.world, env.library, true)) {
        InstallSimulatedAds(env.world, true, false);
        events = &env.world.AddService<Analytics>().AddSink<AnalyticsRecorder>();
        env.world.log().AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        ComponentRegistry& registry = env.world.components();
        RegisterAudioComponents(registry);
        RegisterAdsComponents(registry);
        RegisterServiceComponents(registry);
        RegisterFlowComponents(registry);
        RegisterScreenComponents(registry);
        RegisterPlayComponents(registry);
        registry.Add<RecordingJob>();

        const std::filesystem::path shipped(WB_CONTENT_DIR);
        std::filesystem::create_directories(env.content.path() / "Scenes");
        std::filesystem::copy_file(shipped / "Scenes/play.json", env.content.path() / "Scenes/play.json");
        if (std::filesystem::exists(shipped / "Textures"))
            std::filesystem::copy(shipped / "Textures", env.content.path() / "Textures",
                                  std::filesystem::copy_options::recursive);
        env.Write("Scenes/lobby", R"({"objects": [{"template": "Prefabs/Frame/Managers"}]})");
        WriteLevels({{"j"}, {"j"}, {"j"}});

        GameState::SetGameState(GameState::State::Prepare);
        GameState::ClearForGame();
        GameState::CustomerUsePrevious = false;
        GameState::CustomerCurrent = 0;
    }
    ~PlayTest() override { GameState::SetGameState(GameState::State::Prepare); }

    // Level n + 1 gets the stages levels[n]; the level folder is replaced.
    void WriteLevels(const std::vector<std::vector<std::string>>& levels) const {
        std::filesystem::remove_all(env.content.path() / "Levels");
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string name = "Level" + std::to_string(i + 1);
            json level = json::parse(LevelJson(levels[i]));
            level["name"] = name;
            env.Write("Levels/" + name, level.dump());
        }
    }
    void RemoveLevels() const { std::filesystem::remove_all(env.content.path() / "Levels"); }

    // Rewrites the play scene; edit gets the scene document.
    void EditPlayScene(const std::function<void(json&)>& edit) const {
        const std::filesystem::path file = env.content.path() / "Scenes/play.json";
        json scene = json::parse(std::ifstream(file));
        edit(scene);
        std::ofstream(file) << scene.dump(2);
    }
    bool OpenPlay() {
        const bool loaded = env.world.LoadSceneNow("play");
        std::string reported;
        for (const std::string& e : errors) reported += e + "\n";
        EXPECT_TRUE(loaded) << reported;
        return loaded;
    }

    // Ticks until done() holds or `seconds` of real time have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const double end = env.world.time().unscaledTime + seconds;
        while (!done() && env.world.time().unscaledTime < end) env.Tick();
        return done();
    }
    void RunFor(double seconds) {
        const double end = env.world.time().unscaledTime + seconds;
        while (env.world.time().unscaledTime + JobWorld::kStep / 2 < end) env.Tick();
    }

    // Finishes every job of the installed level as soon as it has started,
    // until the controller takes a result; `succeeded` decides the verdict
    // and each job's accuracy comes from `accuracies` in order (1 when out).
    bool PlayLevel(bool succeeded, const std::vector<float>& accuracies = {}) {
        std::size_t finished = 0;
        return RunUntil(
            [&] {
                if (ControllerGame* c = Controller(); !c || c->resultProcessed()) return true;
                LevelMap* map = Level();
                if (!map) return false;
                for (RecordingJob* job : map->gameObject().GetComponentsInChildren<RecordingJob>()) {
                    if (!job->JobStarted() || job->Completed()) continue;
                    job->Finish(0, succeeded);
                    job->SetCompleteAccuracy(finished < accuracies.size() ? accuracies[finished] : 1.0f);
                    ++finished;
                }
                return false;
            },
            20);
    }
    // Runs until the level has started and the playing screen shows.
    bool RunUntilPlaying() {
        return RunUntil([&] {
            ControllerUI* ui = UI();
            return ui && ui->GetCurrentUIMode() == UIMode::Playing &&
                   GameState::gameState() == GameState::State::Playing;
        });
    }
    bool RunUntilScene(const std::string& name, double seconds = 15) {
        return RunUntil([&] { return SceneName() == name; }, seconds);
    }

    ControllerGame* Controller() const { return AfxGlobal::FindControllerGame<ControllerGame>(env.world); }
    ControllerUI* UI() const {
        ControllerGame* c = Controller();
        return c ? c->UI() : nullptr;
    }
    LevelMap* Level() const {
        ControllerGame* c = Controller();
        return c ? c->level() : nullptr;
    }
    std::string LevelName() const {
        const LevelMap* map = Level();
        return map ? map->gameObject().name() : std::string();
    }
    LevelManager* Levels() const {
        Managers* host = Managers::Instance();
        return host ? host->Level() : nullptr;
    }
    std::string SceneName() { return env.world.activeScene().name(); }
    // Whether the screen of a mode is shown.
    bool Shows(UIMode mode) const {
        const ControllerUI* ui = UI();
        const GameObject* screen = ui ? ui->ScreenObjectOf(mode) : nullptr;
        return screen && screen->activeInHierarchy();
    }
    // The level-status file as saved.
    ArchiveVirtualLevelStatus SavedStatus() const {
        ArchiveVirtualLevelStatus status;
        EXPECT_TRUE(status.Load(data.path() / "abdata_vl02"));
        return status;
    }
    std::vector<AnalyticsEvent> EventsOf(AnalyticsEventKind kind) const {
        std::vector<AnalyticsEvent> out;
        for (const AnalyticsEvent& e : events->events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    TempDir data;
    JobWorld env;
    AudioSetup sound;
    AnalyticsRecorder* events = nullptr;
    // Errors the world logged.
    std::vector<std::string> errors;
};

}  // namespace wb::test
