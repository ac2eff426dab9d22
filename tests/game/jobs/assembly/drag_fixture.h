#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/camera/camera.h"
#include "engine/input/pointer_script.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/frame/managers.h"
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/transform_by_drag_components.h"
#include "tests/game/jobs/framework/job_level_test.h"

namespace wb::test {

// The shipped drag tool in a level seen from z = -10 along +z: a cabinet
// with a door at the origin, the swipe's markers one unit below and above
// it (the swipe runs up the screen), a home marker for the door at
// (2, 0, 0), the jobs given, and one stage over them.
class DragJobTest : public JobLevelTest {
protected:
    DragJobTest() : JobLevelTest("Levels/Drag") {
        RegisterTransformByDragComponents(env.world.components());
        RegisterFlowComponents(env.world.components());
        camera = &env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
    }

    // Once per test; later calls give the same host.
    Managers& StartHost() {
        if (Managers* running = env.world.FindComponent<Managers>()) return *running;
        return StartHostFrom("Prefabs/Test/DragHost", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"}, {"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}]})");
    }

    // `jobs`: the job nodes (named Job0, Job1, ...); `swipe`: extra settings
    // of the tool's direction handler; `door`: extra keys of the door node.
    static std::string DragLevel(const std::string& jobs, const std::string& swipe = "",
                                 const std::string& door = R"("rotation": [0, 0, 40])", int jobCount = 1) {
        std::string list;
        for (int j = 0; j < jobCount; ++j)
            list += (j ? ", " : "") + std::string(R"({"object": "Job)") + std::to_string(j) + R"("})";
        return R"({"name": "Level", "children": [
            {"name": "Cabinet", "components": [{"type": "PfFurnitureBase"}], "children": [
                {"name": "Door", )" +
               door + R"(, "components": [
                    {"type": "BoxCollider", "settings": {"size": [1, 2, 0.2]}}, {"type": "TouchObjectForDrag"}]},
                {"name": "DoorHome", "position": [2, 0, 0]},
                {"name": "From", "position": [0, -1, 0]}, {"name": "To", "position": [0, 1, 0]}]},
            {"template": "Prefabs/Tool/PfToolTransformByDrag", "name": "Drag", "overrides": [
                {"type": "InputHandlerMoveByDirection", "settings": {
                    "_from": {"object": "Cabinet/From"}, "_to": {"object": "Cabinet/To"})" +
               swipe + R"(}}]},
            {"name": "Other", "components": [{"type": "InputHandlerMoveByDirection", "settings": {
                "_from": {"object": "Cabinet/From"}, "_to": {"object": "Cabinet/To"}}}, {"type": "PfToolEmpty"}]},
            )" +
               jobs + R"(,
            {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [)" +
               list + "]}}]}]}";
    }
    static std::string Job(int index, const std::string& type, const std::string& settings,
                           const std::string& tool = "Drag") {
        return R"({"name": "Job)" + std::to_string(index) + R"(", "components": [{"type": ")" + type +
               R"(", "settings": {"_tool": {"object": ")" + tool +
               R"("}, "_targetFurniture": {"object": "Cabinet"}, "_hideTargetAfterJobFinish": false)" +
               (settings.empty() ? "" : ", " + settings) + "}}]}";
    }

    template <class T>
    T& JobAt(int index = 0) const {
        return *root->FindChild("Job" + std::to_string(index))->GetComponent<T>();
    }
    PfToolTransformByDrag& Tool() const {
        return *root->FindChild("Drag")->GetComponent<PfToolTransformByDrag>();
    }
    InputHandlerMoveByDirection& Swipe() const { return *Tool().DirectionHandler(); }
    Transform& Door() const { return *root->transform().Find("Cabinet/Door"); }

    // Readies and starts the stage after the level's first frame, then ticks
    // until job `index` is usable.
    void StartStage(int index = 0) {
        ReadyAndStartStage();
        WaitForJob(index);
    }
    void WaitForJob(int index) {
        WaitUntilStarted(*root->FindChild("Job" + std::to_string(index))->GetComponent<JobBase>());
    }
    // Presses at `start`, moves `pixels` up the screen in `frames` steps; releases unless `hold`.
    void SwipeUp(vec2 start, float pixels, int frames = 16, bool hold = false) {
        PointerScript script;
        script.PressAt(start).DragTo(start + vec2(0, pixels), frames);
        if (!hold) script.Release();
        env.pointer.Play(script);
        env.Tick(frames + (hold ? 1 : 2));
    }
    // Pixels up the screen for a first swipe to reach progress p.
    static float PixelsFor(float p) { return p * 768.0f / 0.7f; }
};

}  // namespace wb::test
