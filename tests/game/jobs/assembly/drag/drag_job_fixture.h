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
#include "tests/game/jobs/framework/job_world.h"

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
class DragJobTest : public ::testing::Test {
protected:
    DragJobTest() {
        std::filesystem::copy(std::filesystem::path(WB_CONTENT_DIR) / "Textures",
                              env.content.path() / "Textures", std::filesystem::copy_options::recursive);
        RegisterFlowComponents(env.world.components());
        GameObject& eye = env.world.CreateObject("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.transform().SetPosition({0, 10, 0});
        eye.transform().SetRotation(QuatFromEuler({90, 0, 0}));
        camera = &eye.AddComponent<Camera>();
    }

    // With haptics, the audio service pulses into `haptics`.
    Managers& StartHost(bool withHaptics = false) {
        std::string audio;
        if (withHaptics) {
            haptics = &env.world.AddService<Haptics>(env.world).AddSink<HapticsRecorder>();
            audio = R"({"type": "AudioManager", "settings": {"_soundSouceObject": {"object": "Sounds"}}},)";
        }
        env.Write("Prefabs/Test/DragHost", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"}, )" +
                                               audio + R"(
            {"type": "MaterialManager", "settings": {"materialFinishedJobCommon": "Materials/Effects/Gold.mat",
                                                     "materialHalfTransparent": "Materials/Glass.mat"}},
            {"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}, {"name": "Sounds"}]})");
        Managers* host = env.library.Instantiate("Prefabs/Test/DragHost")->GetComponent<Managers>();
        for (int i = 0; !host->startupFinished() && i < 10; ++i) env.Tick();
        return *host;
    }

    GameObject& MakeLevel(const std::string& json) {
        env.Write("Levels/Drag" + std::to_string(++_made), json);
        std::string problems;
        const int sink = env.world.log().AddSink(
            [&](LogLevel, std::string_view text) { problems += std::string(text) + "\n"; });
        GameObject* level = env.library.Instantiate("Levels/Drag" + std::to_string(_made));
        env.world.log().RemoveSink(sink);
        EXPECT_NE(level, nullptr) << problems;
        EXPECT_EQ(problems, "");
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
    template <class T>
    T& Job(int index = 0) const {
        return Get<T>("Job" + std::to_string(index));
    }
    StageBase& Stage() const { return Get<StageBase>("Stage"); }

    // Readies and starts the stage after the level's first frame (as the
    // controller does), then ticks until its first job is usable.
    void StartStage() {
        env.Tick();
        Stage().HandleReadyStage();
        Stage().HandleStartStage();
        WaitForJob(0);
    }
    void WaitForJob(int index) {
        JobBase& job = Job<JobBase>(index);
        for (int i = 0; i < 64 * 8 && !job.JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(job.JobStarted());
    }

    vec2 ScreenOf(const vec3& world) const { return vec2(camera->WorldToScreenPoint(world)); }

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

    JobWorld env;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    HapticsRecorder* haptics = nullptr;

private:
    int _made = 0;
    GameObject* _canvas = nullptr;
};

}  // namespace wb::test
