#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/frame/managers.h"
#include "game/jobs/assembly/assembly_job_components.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/assembly/pf_nail.h"
#include "game/jobs/assembly/pf_tool_hammer.h"
#include "tests/game/jobs/framework/job_level_test.h"

namespace wb::test {

// A nail of the shipped template, at x, z on the board (its head 0.6 above
// the board's top), optionally inactive.
inline std::string Nail(std::string_view name, float x, float z, bool active = true) {
    return R"({"template": "Prefabs/Element/PfNail", "name": ")" + std::string(name) + R"(", "position": [)" +
           std::to_string(x) + ", 0.7, " + std::to_string(z) + "]" + (active ? "" : R"(, "active": false)") +
           "}";
}

// A board (top at y 0) holding the nails, the shipped hammer (following the
// finger at once unless `smoothHammer`), the hammer jobs named in `jobs` with
// their nail roots, and one stage over all of them. `nails` holds one list of
// nail nodes per job.
inline std::string HammerLevel(const std::vector<std::vector<std::string>>& nails,
                               bool smoothHammer = false) {
    std::string roots, jobs, list;
    for (std::size_t j = 0; j < nails.size(); ++j) {
        const std::string n = std::to_string(j);
        std::string children;
        for (std::size_t i = 0; i < nails[j].size(); ++i) children += (i ? "," : "") + nails[j][i];
        roots +=
            (j ? "," : "") + std::string(R"({"name": "Nails)") + n + R"(", "children": [)" + children + "]}";
        jobs += R"({"name": "Job)" + n + R"(", "components": [{"type": "JobHammer", "settings": {
            "_tool": {"object": "Hammer"}, "_targetFurniture": {"object": "Board"},
            "_nailRoot": {"object": "Board/Nails)" +
                n + R"("}}}]},)";
        list += (j ? "," : "") + std::string(R"({"object": "Job)") + n + R"("})";
    }
    const std::string follow =
        smoothHammer ? ""
                     : R"(, "overrides": [{"type": "PfToolHammer", "settings": {"simulatedDampening": -1}}])";
    return R"({"name": "Level", "children": [
        {"name": "Board", "position": [0, -0.1, 0], "tag": "TagColliderForInputDetect", "components": [
            {"type": "PfFurnitureBase"}, {"type": "BoxCollider", "settings": {"size": [8, 0.2, 8]}}],
         "children": [)" +
           roots + R"(]},
        {"template": "Prefabs/Tool/PfToolHammer", "name": "Hammer")" +
           follow + "}," + jobs + R"(
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [)" +
           list + "]}}]}]}";
}

class HammerTest : public JobLevelTest {
protected:
    HammerTest() : JobLevelTest("Levels/Hammer") {
        // The wood materials of the shipped hammer and nails take their textures.
        CopyShippedTextures();
        RegisterAssemblyJobComponents(env.world.components());
        RegisterFlowComponents(env.world.components());
        // Straight down on the board, so a nail drives along the view.
        LookStraightDown();
    }

    // The manager host with the pool and the finished-job material.
    Managers& StartHost() {
        return StartHostFrom("Prefabs/Test/HammerHost", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"},
            {"type": "MaterialManager", "settings": {"materialFinishedJobCommon": "Materials/Effects/Gold.mat"}},
            {"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}]})");
    }

    JobHammer& Job(int index = 0) const {
        return *root->FindChild("Job" + std::to_string(index))->GetComponent<JobHammer>();
    }
    PfToolHammer& Hammer() const { return *root->FindChild("Hammer")->GetComponent<PfToolHammer>(); }
    PfNail& NailAt(std::string_view path) const { return *root->FindChild(path)->GetComponent<PfNail>(); }

    // Readies and starts the stage after the level's first frame (as the
    // controller does), then ticks until its first job is usable.
    void StartStage() {
        ReadyAndStartStage();
        WaitForJob(0);
    }
    void WaitForJob(int index) { WaitUntilStarted(Job(index)); }

    vec2 HammerOnScreen() const { return ScreenOf(Hammer().transform().position()); }

    // Puts the finger down and steers it, as a player watching the hammer
    // would, until the hammer's screen point is on the target's.
    void PressAndAim(const vec3& target) {
        finger = ScreenOf(target);
        env.pointer.PushPress(finger);
        env.Tick();
        // The hammer takes up the finger while it is held.
        env.pointer.PushMove(finger);
        env.Tick();
        KeepAiming(target, 3);
    }
    void KeepAiming(const vec3& target, int frames) {
        for (int i = 0; i < frames; ++i) {
            finger += ScreenOf(target) - HammerOnScreen();
            env.pointer.PushMove(finger);
            env.Tick();
        }
    }
    void Release() {
        env.pointer.PushRelease(finger);
        env.Tick();
    }
    // Holds the finger still until the hammer has struck `count` more times
    // (or a few seconds went by); calls after(k) after each blow.
    template <class F>
    void HoldForBlows(int count, F&& after) {
        const int start = Hammer().EventFiredCount();
        for (int frame = 0; frame < 64 * 4 && Hammer().EventFiredCount() < start + count; ++frame) {
            const int before = Hammer().EventFiredCount();
            env.Tick();
            if (Hammer().EventFiredCount() > before) after(Hammer().EventFiredCount() - start);
        }
    }
    void HoldForBlows(int count) {
        HoldForBlows(count, [](int) {});
    }

    vec2 finger{0.0f};
};

}  // namespace wb::test
