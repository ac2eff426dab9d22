#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/haptics.h"
#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/job_base.h"
#include "tests/game/jobs/framework/job_level_test.h"

namespace wb::test {

// A level with a board (top at y 0, an 8 x 8 input surface) holding
// `boardChildren`, the `others` nodes beside it (tools, parts), the job
// objects `jobs` named "Job0", "Job1", ... and one stage over them.
inline std::string DragLevel(const std::string& boardChildren, const std::string& others,
                             const std::vector<std::string>& jobs) {
    std::string jobNodes, list;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const std::string n = std::to_string(j);
        jobNodes += R"(, {"name": "Job)" + n + R"(", "components": [)" + jobs[j] + "]}";
        list += (j ? "," : "") + std::string(R"({"object": "Job)") + n + R"("})";
    }
    return R"({"name": "Level", "children": [
        {"name": "Board", "position": [0, -0.1, 0], "tag": "TagColliderForInputDetect", "components": [
            {"type": "PfFurnitureBase"}, {"type": "BoxCollider", "settings": {"size": [8, 0.2, 8]}}],
         "children": [)" +
           boardChildren + "]}" + (others.empty() ? "" : ", " + others) + jobNodes + R"(,
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [)" +
           list + "]}}]}]}";
}

// The scene of the drag and screw job tests: a camera 10 above the board
// looking straight down, the manager host with its pool and materials, and
// the level made from a JSON text.
class DragJobTest : public JobLevelTest {
protected:
    DragJobTest() : JobLevelTest("Levels/Drag") {
        CopyShippedTextures();
        RegisterFlowComponents(env.world.components());
        LookStraightDown();
    }

    // With haptics, the audio service pulses into `haptics`.
    Managers& StartHost(bool withHaptics = false) {
        std::string audio;
        if (withHaptics) {
            haptics = &env.world.AddService<Haptics>(env.world).AddSink<HapticsRecorder>();
            audio = R"({"type": "AudioManager", "settings": {"_soundSouceObject": {"object": "Sounds"}}},)";
        }
        return StartHostFrom("Prefabs/Test/DragHost", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"}, )" +
                                                          audio + R"(
            {"type": "MaterialManager", "settings": {"materialFinishedJobCommon": "Materials/Effects/Gold.mat",
                                                     "materialHalfTransparent": "Materials/Glass.mat"}},
            {"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}, {"name": "Sounds"}]})");
    }

    // Loads without a word in the log.
    GameObject& MakeLevel(const std::string& json) {
        GameObject& level = JobLevelTest::MakeLevel(json);
        EXPECT_EQ(levelProblems, "");
        return level;
    }

    template <class T>
    T& Job(int index = 0) const {
        return Get<T>("Job" + std::to_string(index));
    }

    // Readies and starts the stage after the level's first frame (as the
    // controller does), then ticks until its first job is usable.
    void StartStage() {
        ReadyAndStartStage();
        WaitForJob(0);
    }
    void WaitForJob(int index) { WaitUntilStarted(Job<JobBase>(index), 64 * 8); }

    // An interface block over a square of the screen (pixels); the canvas
    // spans 1440 units across the 1080-pixel screen.
    GameObject& Block(vec2 centre, float size) {
        constexpr float kUnitsPerPixel = 1440.0f / 1080.0f;
        if (!_canvas) {
            _canvas = &env.world.CreateObject("Canvas");
            _canvas->SetLayer(kUiLayer);
            _canvas->AddComponent<RectTransform>();
            _canvas->AddComponent<Canvas>();
        }
        GameObject& o = env.world.CreateObject("Block", _canvas);
        o.SetLayer(kUiLayer);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetAnchors(vec2(0), vec2(0));
        rect.SetSizeDelta(vec2(size) * kUnitsPerPixel);
        rect.SetAnchoredPosition(centre * kUnitsPerPixel);
        o.AddComponent<Image>();
        return o;
    }

    HapticsRecorder* haptics = nullptr;

private:
    GameObject* _canvas = nullptr;
};

}  // namespace wb::test
