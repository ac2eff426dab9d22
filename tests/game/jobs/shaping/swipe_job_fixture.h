#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/camera/camera.h"
#include "engine/deform/register_deform_components.h"
#include "engine/input/pointer.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/frame/managers.h"
#include "game/geometry/geometry_components.h"
#include "game/jobs/shaping/slice/slice_job_components.h"
#include "game/jobs/surface/bend/bend_job_components.h"
#include "game/jobs/surface/sheet/sheet_job_components.h"
#include "game/jobs/surface/surface_job_components.h"
#include "game/ui/screens/screen_components.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {

// The swipe jobs on the headless engine: a camera at z -10 looking at the
// origin (world up is screen up), the shipped tool
// templates, a level written by the test with one stage over its jobs, and
// a finger the test drags in steps the way a player does.
class SwipeJobTest : public ::testing::Test {
protected:
    SwipeJobTest() {
        std::filesystem::copy(std::filesystem::path(WB_CONTENT_DIR) / "Textures",
                              env.content.path() / "Textures", std::filesystem::copy_options::recursive);
        ComponentRegistry& registry = env.world.components();
        RegisterDeformComponents(registry);
        RegisterGeometryComponents(registry);
        RegisterSurfaceJobComponents(registry);
        RegisterSliceJobComponents(registry);
        RegisterSheetJobComponents(registry);
        RegisterBendJobComponents(registry);
        RegisterFlowComponents(registry);
        RegisterScreenComponents(registry);
        camera = &env.AddMainCamera();
    }

    // The manager host with the pool and the eight shipped sheet materials;
    // started once, and kept for the rest of the test.
    Managers& StartHost() {
        if (Managers* started = _host.get()) return *started;
        std::string sheets;
        for (int i = 1; i <= 8; ++i)
            sheets += ", \"materialSheet" + std::to_string(i) + "\": \"Materials/Sheets/Sheet" +
                      std::to_string(i) + ".mat\"";
        env.Write("Prefabs/Test/SwipeHost", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"},
            {"type": "MaterialManager", "settings": {"materialFinishedJobCommon": "Materials/Effects/Gold.mat")" +
                                                sheets + R"(}},
            {"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}]})");
        Managers* host = env.library.Instantiate("Prefabs/Test/SwipeHost")->GetComponent<Managers>();
        for (int i = 0; !host->startupFinished() && i < 10; ++i) env.Tick();
        _host = Ref<Managers>(host);
        return *host;
    }

    // Instantiates the level written from json; its problems fail the test.
    GameObject& MakeLevel(const std::string& json) {
        const std::string path = "Levels/Swipe" + std::to_string(++_made);
        env.Write(path, json);
        std::string problems;
        const int sink = env.world.log().AddSink(
            [&](LogLevel, std::string_view text) { problems += std::string(text) + "\n"; });
        GameObject* level = env.library.Instantiate(path);
        env.world.log().RemoveSink(sink);
        EXPECT_NE(level, nullptr) << problems;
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
    // controller does, and counts the job reports; then ticks until `job`
    // is usable.
    void StartStage(const JobBase& job) {
        env.Tick();
        Stage().HandleReadyStage();
        Stage().HandleStartStage();
        for (JobBase* each : root->GetComponentsInChildren<JobBase>()) {
            auto stageHandler = each->OnJobComplete;
            each->OnJobComplete = [this, stageHandler](JobBase* reported, bool succeeded) {
                ++reports;
                reportedAt = env.Now();
                if (stageHandler) stageHandler(reported, succeeded);
            };
        }
        for (int i = 0; i < 400 && !job.JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(job.JobStarted());
    }

    vec2 ScreenOf(const vec3& world) const { return vec2(camera->WorldToScreenPoint(world)); }

    void Press(vec2 at) {
        finger = at;
        env.pointer.PushPress(finger);
        env.Tick();
    }
    // Moves the held finger by `offset` in steps of at most `step` pixels, a
    // frame each; `afterStep` runs after every frame.
    template <class F>
    void DragBy(vec2 offset, F&& afterStep, float step = 20.0f) {
        const vec2 target = finger + offset;
        const float length = glm::length(offset);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
        const vec2 start = finger;
        for (int i = 1; i <= steps; ++i) {
            finger =
                i == steps ? target : start + offset * (static_cast<float>(i) / static_cast<float>(steps));
            env.pointer.PushMove(finger);
            env.Tick();
            afterStep();
        }
    }
    void DragBy(vec2 offset, float step = 20.0f) {
        DragBy(
            offset, [] {}, step);
    }
    void Release() {
        env.pointer.PushRelease(finger);
        env.Tick();
    }

    // Screen pixels a swipe along its direction needs for a progress p from
    // 0 in one touch, on the test's 1080 x 1920 screen (0.4 of 1920 for the
    // whole way, counted at 0.7).
    static float PixelsFor(float progress) { return progress * 0.4f * 1920.0f / 0.7f; }

    JobWorld env;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    vec2 finger{0.0f};
    int reports = 0;
    double reportedAt = -1;

private:
    int _made = 0;
    Ref<Managers> _host;
};

}  // namespace wb::test
