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
#include "tests/game/jobs/framework/job_level_test.h"

namespace wb::test {

// The swipe jobs on the headless engine: a camera at z -10 looking at the
// origin (world up is screen up), the shipped tool
// templates, a level written by the test with one stage over its jobs, and
// a finger the test drags in steps the way a player does.
class SwipeJobTest : public JobLevelTest {
protected:
    SwipeJobTest() : JobLevelTest("Levels/Swipe") {
        CopyShippedTextures();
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
        Managers& host = StartHostFrom("Prefabs/Test/SwipeHost", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"},
            {"type": "MaterialManager", "settings": {"materialFinishedJobCommon": "Materials/Effects/Gold.mat")" +
                                                                     sheets + R"(}},
            {"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}]})");
        _host = Ref<Managers>(host);
        return host;
    }

    // Readies and starts the stage after the level's first frame, as the
    // controller does, and counts the job reports; then ticks until `job`
    // is usable.
    void StartStage(const JobBase& job) {
        ReadyAndStartStage();
        for (JobBase* each : root->GetComponentsInChildren<JobBase>()) {
            auto stageHandler = each->OnJobComplete;
            each->OnJobComplete = [this, stageHandler](JobBase* reported, bool succeeded) {
                ++reports;
                reportedAt = env.Now();
                if (stageHandler) stageHandler(reported, succeeded);
            };
        }
        WaitUntilStarted(job);
    }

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

    vec2 finger{0.0f};
    int reports = 0;
    double reportedAt = -1;

private:
    Ref<Managers> _host;
};

}  // namespace wb::test
