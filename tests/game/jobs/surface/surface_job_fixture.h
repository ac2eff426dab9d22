#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/paint/register_paint_components.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/frame/managers.h"
#include "game/geometry/geometry_components.h"
#include "game/jobs/framework/job_base.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {

// A paintable board whose top (y 0) faces the camera: the shipped box mesh
// scaled to 4 x 0.2 x 4, tagged for the move-on-surface handler, with a
// paint layer of the given size and fill on its material.
inline std::string PaintableBoard(std::string_view name = "Board", int textureSize = 64,
                                  std::string_view fill = "#00000000", std::string_view coverage = "All",
                                  std::string_view extra = "") {
    return R"({"name": ")" + std::string(name) + R"(", "position": [0, -0.1, 0], "scale": [4, 0.2, 4],
        "tag": "TagColliderForInputDetect", "components": [{"type": "PfFurnitureBase"},
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": ["Materials/Metal.mat"]}},
        {"type": "BoxCollider", "settings": {"size": [1, 1, 1]}},
        {"type": "Paintable"},
        {"type": "PaintableTexture", "settings": {"_textureSize": )" +
           std::to_string(textureSize) + R"(, "_fillColor": ")" + std::string(fill) +
           R"(", "_fillCoverage": ")" + std::string(coverage) + R"(", "_fillFacing": [0, 1, 0]}})" +
           std::string(extra) + "]}";
}

// A level of the given objects and jobs (JSON nodes named Job0, Job1, ...)
// with one stage over the jobs in order.
inline std::string SurfaceLevel(const std::vector<std::string>& objects,
                                const std::vector<std::string>& jobs) {
    std::string children, list;
    for (const std::string& o : objects) children += o + ",";
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        children += jobs[j] + ",";
        list += (j ? "," : "") + std::string(R"({"object": "Job)") + std::to_string(j) + R"("})";
    }
    return R"({"name": "Level", "children": [)" + children +
           R"({"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [)" + list +
           "]}}]}]}";
}

// A job node of the kind with its settings (a JSON object's inner text).
inline std::string JobNode(int index, std::string_view type, std::string_view settings) {
    return R"({"name": "Job)" + std::to_string(index) + R"(", "components": [{"type": ")" +
           std::string(type) + R"(", "settings": {)" + std::string(settings) + "}}]}";
}

// A shipped tool template instance that follows the finger at once.
inline std::string ShippedTool(std::string_view templatePath, std::string_view name, std::string_view type) {
    return R"({"template": ")" + std::string(templatePath) + R"(", "name": ")" + std::string(name) +
           R"(", "overrides": [{"type": ")" + std::string(type) +
           R"(", "settings": {"simulatedDampening": -1}}]})";
}

// A headless world with the surface jobs registered, a camera looking down
// at the origin from above and in front, and the manager host's pool.
class SurfaceJobTest : public ::testing::Test {
protected:
    SurfaceJobTest() {
        RegisterFlowComponents(env.world.components());
        RegisterGeometryComponents(env.world.components());
        RegisterPaintComponents(env.world.components());
        camera = &env.AddMainCamera({0, 6, -4}, {0, 0, 0});
    }

    GameObject& MakeLevel(const std::string& json) {
        env.Write("Levels/Surface" + std::to_string(++_made), json);
        std::string problems;
        const int sink = env.world.log().AddSink(
            [&](LogLevel, std::string_view text) { problems += std::string(text) + "\n"; });
        GameObject* level = env.library.Instantiate("Levels/Surface" + std::to_string(_made));
        env.world.log().RemoveSink(sink);
        EXPECT_NE(level, nullptr) << problems;
        root = level;
        return *level;
    }
    template <class T>
    T& Job(int index = 0) const {
        return *root->FindChild("Job" + std::to_string(index))->GetComponent<T>();
    }
    StageBase& Stage() const { return *root->FindChild("Stage")->GetComponent<StageBase>(); }

    void StartStage() {
        env.Tick();
        Stage().HandleReadyStage();
        Stage().HandleStartStage();
    }
    void WaitForJob(const JobBase& job) {
        for (int i = 0; i < 600 && !job.JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(job.JobStarted());
    }
    // Counts the job's reports, still passing them on to the stage.
    void CountReports(JobBase& job) {
        auto stage = job.OnJobComplete;
        job.OnJobComplete = [this, stage](JobBase* j, bool ok) {
            ++reports;
            if (stage) stage(j, ok);
        };
    }

    vec2 ScreenOf(const vec3& world) const { return vec2(camera->WorldToScreenPoint(world)); }
    static vec2 CentreOf(const GameObject& uiObject) {
        const RectTransform* rect = uiObject.GetComponent<RectTransform>();
        return rect ? rect->screenRect().center() : vec2(-1);
    }
    // A quick tap: press and release reach the game on two frames.
    void Tap(vec2 point) {
        env.pointer.PushPress(point);
        env.pointer.PushRelease(point);
        env.Tick(2);
    }
    void Press(vec2 point) {
        finger = point;
        env.pointer.PushPress(point);
        env.Tick();
    }
    void MoveTo(vec2 point) {
        finger = point;
        env.pointer.PushMove(point);
        env.Tick();
    }
    void Release() {
        env.pointer.PushRelease(finger);
        env.Tick();
    }

    JobWorld env;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    vec2 finger{0.0f};
    int reports = 0;

private:
    int _made = 0;
};

}  // namespace wb::test
