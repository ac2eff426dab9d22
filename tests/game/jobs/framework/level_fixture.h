#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/game/jobs/framework/job_world.h"
#include "tests/game/jobs/framework/test_stage.h"

namespace wb::test {

// A level made from a template: jobs, their tools and targets, and a test
// stage that drives the jobs named in Drive.
class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        env.world.components().Add<RecordingJob>();
        env.world.components().Add<TestStage>();
    }

    // Each call writes a template of its own: the library keeps what it loaded.
    GameObject& MakeLevel(std::string_view json) {
        const std::string path = "Levels/Test" + std::to_string(_levels++);
        env.Write(path, json);
        GameObject* level = env.library.Instantiate(path);
        EXPECT_NE(level, nullptr);
        return *level;
    }
    static GameObject& Child(GameObject& level, std::string_view path) {
        GameObject* child = level.FindChild(path);
        EXPECT_NE(child, nullptr) << path;
        return *child;
    }
    template <class T>
    static T& Get(GameObject& level, std::string_view path) {
        T* component = Child(level, path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    RecordingJob& Job(GameObject& level, std::string_view path) {
        RecordingJob& job = Get<RecordingJob>(level, path);
        job.journal = &journal;
        return job;
    }
    // A stage on its own object driving the jobs in order, readied and begun.
    TestStage& Drive(const std::vector<JobBase*>& jobs) {
        TestStage& stage = env.world.CreateObject("Stage").AddComponent<TestStage>();
        stage.journal = &journal;
        for (JobBase* job : jobs) stage.jobs.emplace_back(job);
        stage.Ready();
        stage.Begin();
        return stage;
    }

    JobWorld env;
    Journal journal;

private:
    int _levels = 0;
};

}  // namespace wb::test
