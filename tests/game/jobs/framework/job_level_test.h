#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/camera/camera.h"
#include "game/flow/stage_base.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/job_base.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {

// What the job kinds' scene tests share: a level written by the test and
// instantiated with its load problems caught, its stage started as the
// controller does, a manager host made from a template, and the camera's
// screen points.
class JobLevelTest : public ::testing::Test {
protected:
    // Levels are written as <levelPrefix>1, <levelPrefix>2, ...: the library
    // keeps what it loaded, so every level needs a path of its own.
    explicit JobLevelTest(std::string levelPrefix) : _levelPrefix(std::move(levelPrefix)) {}

    // The shipped materials take their textures.
    void CopyShippedTextures() {
        std::filesystem::copy(std::filesystem::path(WB_CONTENT_DIR) / "Textures",
                              env.content.path() / "Textures", std::filesystem::copy_options::recursive);
    }
    // The main camera 10 above the origin looking straight down.
    void LookStraightDown() {
        GameObject& eye = env.world.CreateObject("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.transform().SetPosition({0, 10, 0});
        eye.transform().SetRotation(QuatFromEuler({90, 0, 0}));
        camera = &eye.AddComponent<Camera>();
    }

    // Writes the host template at `path` and starts it.
    Managers& StartHostFrom(const std::string& path, const std::string& json) {
        env.Write(path, json);
        Managers* host = env.library.Instantiate(path)->GetComponent<Managers>();
        for (int i = 0; !host->startupFinished() && i < 10; ++i) env.Tick();
        return *host;
    }

    // Instantiates the level written from json; what the load logs is kept
    // in levelProblems and shown if the level does not load.
    GameObject& MakeLevel(const std::string& json) {
        const std::string path = _levelPrefix + std::to_string(++_made);
        env.Write(path, json);
        levelProblems.clear();
        const int sink = env.world.log().AddSink(
            [&](LogLevel, std::string_view text) { levelProblems += std::string(text) + "\n"; });
        GameObject* level = env.library.Instantiate(path);
        env.world.log().RemoveSink(sink);
        EXPECT_NE(level, nullptr) << levelProblems;
        root = level;
        return *level;
    }

    template <class T>
    T& Get(std::string_view path) const {
        GameObject* object = root->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    StageBase& Stage() const { return Get<StageBase>("Stage"); }

    // Readies and starts the stage after the level's first frame, as the
    // controller does.
    void ReadyAndStartStage() {
        env.Tick();
        Stage().HandleReadyStage();
        Stage().HandleStartStage();
    }
    // Ticks until the job is usable, for at most `maxFrames`.
    void WaitUntilStarted(const JobBase& job, int maxFrames = 400) {
        for (int i = 0; i < maxFrames && !job.JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(job.JobStarted());
    }

    vec2 ScreenOf(const vec3& world) const { return vec2(camera->WorldToScreenPoint(world)); }

    JobWorld env;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    std::string levelProblems;

private:
    std::string _levelPrefix;
    int _made = 0;
};

}  // namespace wb::test
