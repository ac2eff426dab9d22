#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/flow_components.h"
#include "game/flow/level_map.h"
#include "game/flow/level_outcome_listener.h"
#include "game/flow/stage_base.h"
#include "game/frame/game_state.h"
#include "tests/game/jobs/framework/level_fixture.h"

namespace wb::test {

// Stands in for the play-scene controller, which is not built yet: it only
// notes what the level tells it.
class RecordingController final : public Component, public LevelOutcomeListener {
    WB_COMPONENT(RecordingController)

    void ProcessSuccess(LevelMap& level) override {
        ++successes;
        won = &level;
        state = GameState::gameState();
        time = world().time().time;
    }
    void ProcessFail(StageBase& stage) override {
        ++failures;
        lost = &stage;
        state = GameState::gameState();
        time = world().time().time;
    }

    int successes = 0;
    int failures = 0;
    const LevelMap* won = nullptr;
    const StageBase* lost = nullptr;
    GameState::State state = GameState::State::Prepare;
    double time = -1;
};

// A level whose stage i holds a tool-less recording job for each letter of
// stages[i] ('j' a job that counts, 'x' one left out of the job list), named
// "Job s.j" on objects under the root, with broken and finished furniture
// and an instant overview.
inline std::string LevelJson(const std::vector<std::string>& stageJobs) {
    std::string stages, children;
    for (std::size_t s = 0; s < stageJobs.size(); ++s) {
        std::string jobs;
        for (int j = 0; j < static_cast<int>(stageJobs[s].size()); ++j) {
            const std::string name = "Job " + std::to_string(s) + "." + std::to_string(j);
            const bool counted = stageJobs[s][static_cast<std::size_t>(j)] != 'x';
            children += R"({"name": ")" + name +
                        R"(", "components": [{"type": "RecordingJob", "settings": {"_emptyTool": true,
                        "_includeInJobList": )" +
                        (counted ? "true" : "false") + "}}]},";
            jobs += std::string(j ? ", " : "") + R"({"object": ")" + name + R"("})";
        }
        const std::string stage = "Stage " + std::to_string(s);
        children += R"({"name": ")" + stage +
                    R"(", "components": [{"type": "StageBase", "settings": {"_jobList": [)" + jobs + "]}}]},";
        stages += std::string(s ? ", " : "") + R"({"object": ")" + stage + R"("})";
    }
    return R"({"name": "Level", "components": [
        {"type": "LevelMap", "settings": {"_brokenFurniture": {"object": "Broken"},
            "_successEffectFurniture": {"object": "Finished"}, "_lifeUpFurniture": [0, 1, 0],
            "_stages": [)" +
           stages + R"(]}},
        {"type": "VirtualCamFreeLookHandler", "settings": {"_movingDuration": 0}}],
        "children": [)" +
           children + R"(
            {"name": "Broken", "components": [{"type": "PfFurnitureBase"}]},
            {"name": "Finished", "position": [0, 0.5, 0], "rotation": [0, 30, 0]}]})";
}

class FlowTest : public LevelTest {
protected:
    FlowTest() {
        RegisterFlowComponents(env.world.components());
        env.world.components().Add<RecordingController>();
        GameState::SetGameState(GameState::State::Prepare);
        GameState::CollectedCoins = -1;
    }

    RecordingController& AddController() {
        return env.world.CreateObject("Controller").AddComponent<RecordingController>();
    }

    // The level, prepared and started; every job gets its own journal.
    LevelMap& Play(const std::vector<std::string>& stageJobs) {
        GameObject& level = MakeLevel(LevelJson(stageJobs));
        map = level.GetComponent<LevelMap>();
        EXPECT_NE(map, nullptr);
        journals.resize(stageJobs.size() * 4);
        for (std::size_t s = 0; s < stageJobs.size(); ++s)
            for (int j = 0; j < static_cast<int>(stageJobs[s].size()); ++j) {
                RecordingJob& job = Get<RecordingJob>(level, JobName(s, j));
                job.journal = &journals[s * 4 + static_cast<std::size_t>(j)];
                jobs.push_back(&job);
            }
        map->PrepareLevel();
        map->StartLevel();
        return *map;
    }
    static std::string JobName(std::size_t stage, int job) {
        return "Job " + std::to_string(stage) + "." + std::to_string(job);
    }
    Journal& JournalOf(std::size_t stage, int job) {
        return journals[stage * 4 + static_cast<std::size_t>(job)];
    }

    // Ticks for `seconds`, finishing every job as soon as it has started
    // (succeeded unless it is `failing`), and notes the order they started in.
    void PlayFor(double seconds, const JobBase* failing = nullptr) {
        const double end = env.Now() + seconds;
        while (env.Now() + JobWorld::kStep / 2 < end) {
            for (RecordingJob* job : jobs) {
                if (!job->JobStarted() || job->Completed() || reported.count(job)) continue;
                started.push_back(job);
                reported.insert(job);
                job->Finish(0, job != failing);
            }
            env.Tick();
        }
    }

    LevelMap* map = nullptr;
    std::vector<Journal> journals;
    std::vector<RecordingJob*> jobs;
    std::vector<const JobBase*> started;
    std::set<const JobBase*> reported;
};

}  // namespace wb::test
