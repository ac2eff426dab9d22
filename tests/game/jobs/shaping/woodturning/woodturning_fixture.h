#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/geometry/geometry_components.h"
#include "game/geometry/wt_wood.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_ui_wood_turning_chisel_menu.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/woodturning_components.h"
#include "game/ui/pf_ui_button_finish.h"
#include "game/ui/screens/screen_components.h"
#include "game/ui/screens/ui_image_button.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {

// Overrides of the shipped chisel rack: every chisel cuts the bar named "Bar"
// and keeps `depth` of wood round the axis; `extra` adds further overrides.
inline std::string ChiselRack(float depth, const std::string& extra = "") {
    std::string overrides;
    for (int i = 1; i <= 4; ++i)
        overrides += std::string(i > 1 ? "," : "") + R"({"path": "Chisel)" + std::to_string(i) +
                     R"(", "type": "InputHandlerMoveCutter", "settings": {"_wood": {"object": "Bar"},
                       "_woodRemainDepth": )" +
                     std::to_string(depth) + "}}";
    return R"({"template": "Prefabs/Tool/PfToolWoodturningChisel", "name": "Chisels", "position": [0, 0, -1.2],
               "overrides": [)" +
           overrides + extra + "]}";
}

// A bar of the default size at the origin (axis along x), a guide, the
// shipped chisel rack with its chisels 1.2 in front of the bar (the square
// chisel's tip 0.3 off the bar's surface), one woodturning job and a stage.
inline std::string WoodturningLevel(const std::string& rack = ChiselRack(0.12f)) {
    return R"({"name": "Level", "children": [
        {"name": "Bar", "components": [{"type": "WTWood"},
            {"type": "ObstacleRotationByOffset", "settings": {"_rotationFrame": [{"rotationAnglePerSecond": [720, 0, 0], "duration": 1}]}}]},
        {"name": "Guide", "position": [0, 0, 2], "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "PfWoodturningGuide", "settings": {"_profile": [[-0.8, 0], [-0.8, -0.3], [0.8, -0.3], [0.8, 0]]}}]},
        )" +
           rack +
           R"(,
        {"name": "Job", "components": [{"type": "JobWoodTurning", "settings": {
            "_tool": {"object": "Chisels"}, "_wood": {"object": "Bar"}, "_objWoodTurningGuide": {"object": "Guide"},
            "_jobParamHandOverID": 7}}]},
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";
}

class WoodturningTest : public ::testing::Test {
protected:
    using ChiselType = DescriptorElement::WoodturningChiselType;

    WoodturningTest() {
        std::filesystem::copy(std::filesystem::path(WB_CONTENT_DIR) / "Textures",
                              env.content.path() / "Textures", std::filesystem::copy_options::recursive);
        ComponentRegistry& registry = env.world.components();
        RegisterFlowComponents(registry);
        RegisterGeometryComponents(registry);
        RegisterScreenComponents(registry);
        RegisterWoodturningComponents(registry);
        // Straight down on the bar: screen up is +z (towards the bar), right is +x.
        GameObject& eye = env.world.CreateObject("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.transform().SetPosition({0, 6, -0.6});
        eye.transform().SetRotation(QuatFromEuler({90, 0, 0}));
        camera = &eye.AddComponent<Camera>();
    }

    GameObject& MakeLevel(const std::string& json) {
        env.Write("Levels/Turning", json);
        std::string problems;
        const int sink = env.world.log().AddSink(
            [&](LogLevel, std::string_view text) { problems += std::string(text) + "\n"; });
        GameObject* level = env.library.Instantiate("Levels/Turning");
        env.world.log().RemoveSink(sink);
        EXPECT_NE(level, nullptr) << problems;
        root = level;
        return *level;
    }
    // The host, the level, and its stage started until the job is usable.
    void StartJob(const std::string& json = WoodturningLevel()) {
        env.StartHost();
        MakeLevel(json);
        env.Tick();
        Stage().HandleReadyStage();
        Stage().HandleStartStage();
        for (int i = 0; i < 400 && !Job().JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(Job().JobStarted());
    }

    JobWoodTurning& Job() const { return *root->FindChild("Job")->GetComponent<JobWoodTurning>(); }
    StageBase& Stage() const { return *root->FindChild("Stage")->GetComponent<StageBase>(); }
    WTWood& Wood() const { return *root->FindChild("Bar")->GetComponent<WTWood>(); }
    PfToolWoodturningChisel& Tool() const {
        return *root->FindChild("Chisels")->GetComponent<PfToolWoodturningChisel>();
    }
    PfWoodturningChisel& Chisel(ChiselType type) const { return *Tool().ChiselOf(type); }
    PfWoodturningChisel& Current() const { return *Tool().CurrentChiselObject(); }
    InputHandlerMoveCutter& Handler() const { return *Tool().HandlerOf(Tool().CurrentChisel()); }
    vec3 At() const { return Current().transform().position(); }

    // Screen centre of an interface element.
    static vec2 CentreOf(const Component& element) {
        return element.gameObject().GetComponent<RectTransform>()->screenRect().center();
    }
    void Tap(vec2 at) {
        env.pointer.PushPress(at);
        env.Tick();
        env.pointer.PushRelease(at);
        env.Tick();
    }
    void TapFinish() { Tap(CentreOf(*Job().ButtonFinish()->button())); }

    // The finger goes down at `finger` (nothing moves on that frame).
    void Press(vec2 at = vec2(400, 900)) {
        finger = at;
        env.pointer.PushPress(finger);
        env.Tick();
    }
    // One frame of the finger moving by `delta` pixels.
    void Drag(vec2 delta) {
        finger += delta;
        env.pointer.PushMove(finger);
        env.Tick();
    }
    // Drag, but a finger about to leave the open middle of the screen (the
    // menu is on the right, the finish button at the bottom) is lifted and
    // put down again on the far side first (a press frame moves nothing).
    void Slide(vec2 delta) {
        const vec2 next = finger + delta;
        const bool outX = next.x < 60 || next.x > 760;
        const bool outY = next.y < 360 || next.y > 1800;
        if (outX || outY) {
            Release();
            vec2 restart = finger;
            if (outX) restart.x = delta.x > 0 ? 80 : 740;
            if (outY) restart.y = delta.y > 0 ? 380 : 1780;
            Press(restart);
        }
        Drag(delta);
    }
    void Release() {
        env.pointer.PushRelease(finger);
        env.Tick();
    }
    // Drags towards the bar until a frame cuts (at most `frames` frames).
    bool PushUntilCut(int frames = 200, float pixels = 20) {
        for (int i = 0; i < frames; ++i) {
            Slide({0, pixels});
            if (Handler().CurrentInputDragRatio() == Handler().InputDragRatioCutting()) return true;
        }
        return false;
    }

    JobWorld env;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    vec2 finger{0.0f};
};

}  // namespace wb::test
