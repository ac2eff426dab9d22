/*
 * Drives the rig of one free-look camera and the transform of its look-at node through view
 * components, and checks where they end up. The fixture writes JSON templates into a temporary
 * folder, instantiates a controller that refers to both targets, and makes a new view for each
 * request. A test starts a move or an orbit on a view, advances the world in fixed steps, then
 * reads the rig and the node back. Views in one test write to the same camera, so which of them is
 * still running decides the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/template_library.h"
#include "engine/camera/camera.h"
#include "engine/camera/free_look_camera.h"
#include "engine/core/world.h"
#include "game/flow/controller_camera.h"
#include "game/flow/flow_camera_components.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// A power of two is exact in binary, so 48 steps add up to exactly 0.75 s and a blend ends on the
// tick the tests count on.
constexpr float kStep = 1.0f / 64.0f;

void ExpectNear(const vec3& a, const vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The play controller holding the free-look camera and its look-at node, and
// camera views made from templates.
class CameraViews : public ::testing::Test {
protected:
    // The component types have to be registered before the template that names them is
    // instantiated. The start values written here feed the expected numbers below: X axis 40, Y
    // axis 0.2, middle radius 20, and the node at (0, 1, 0) turned to 350 degrees.
    CameraViews() {
        ComponentRegistry& registry = world.components();
        RegisterCameraComponents(registry);
        registry.Add<FreeLookCamera>();
        RegisterFlowCameraComponents(registry);
        world.log().SetEchoToStderr(false);
        Write("Prefabs/Test/Controller", R"({"name": "Controller", "components": [
            {"type": "ControllerCamera", "settings": {"_virtualCamera": {"object": "Rig"},
                                                      "_virtualCameraLookAtObject": {"object": "LookAt"}}}],
            "children": [
                {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                {"name": "LookAt", "position": [0, 1, 0], "rotation": [0, 350, 0]},
                {"name": "Rig", "components": [{"type": "FreeLookCamera", "settings": {
                    "lookAt": {"object": "LookAt"}, "rig": {"xAxis": 40, "yAxis": 0.2,
                    "top": {"height": 10, "radius": 10}, "middle": {"height": 5, "radius": 20},
                    "bottom": {"height": 0, "radius": 10}}}}]}]})");
        GameObject* root = library.Instantiate("Prefabs/Test/Controller");
        controller = root->GetComponent<ControllerCamera>();
        camera = controller->VirtualCamera();
        lookAt = controller->LookAtObjectForVirtualCamera();
    }

    // Takes a JSON object as text and pastes it in as the component's settings; keys left out keep
    // the component's defaults. Every call uses a new path (View0, View1 and so on), so a template
    // loaded earlier is not returned for different settings.
    VirtualCamFreeLookHandler& View(const std::string& settings) {
        const std::string path = "Prefabs/Test/View" + std::to_string(made++);
        Write(path, R"({"name": "View", "components": [{"type": "VirtualCamFreeLookHandler", "settings": )" +
                        settings + "}]}");
        GameObject* view = library.Instantiate(path);
        EXPECT_NE(view, nullptr);
        return *view->GetComponent<VirtualCamFreeLookHandler>();
    }
    void Write(const std::string& path, const std::string& json) const {
        content.Write(path + ".json", json);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    const FreeLookRig& rig() const { return camera->rig(); }

    // Declaration order matters: the library's initializer uses both the world and the folder's
    // path, so those two must be built first. Destruction runs the other way round, and the folder
    // outlives the world.
    TempDir content;
    World world;
    TemplateLibrary& library = world.AddService<TemplateLibrary>(world, content.path());
    ControllerCamera* controller = nullptr;
    FreeLookCamera* camera = nullptr;
    Transform* lookAt = nullptr;
    int made = 0;
};

// Sets no override flag, so it relies on the defaults to move both axes, the three orbits and the
// node. Its 0.75 s equals 48 steps.
constexpr const char* kJobView = R"({"_movingDuration": 0.75, "_xAxisValue": 90, "_yAxisValue": 0.8,
    "_topRig": {"height": 14, "radius": 16}, "_middleRig": {"height": 7, "radius": 30},
    "_bottomRig": {"height": 2, "radius": 12}, "_lookAtObjectPosition": [1, 3, -2],
    "_lookAtObjectRotation": [0, 10, 0]})";

TEST_F(CameraViews, TheControllerHoldsTheCameraAndItsNode) {
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(lookAt, nullptr);
    EXPECT_EQ(ControllerCamera::Find(world), controller);
    EXPECT_EQ(controller->GetFollowingOffsetOfVirtualCamera(), vec3(0.0f));
    // The getter still answers zero after this call, so a caller cannot use the pair to store an
    // offset.
    controller->SetFollowingOffsetOfVirtualCamera(1, 2, 3);
    EXPECT_EQ(controller->GetFollowingOffsetOfVirtualCamera(), vec3(0.0f));
}

TEST_F(CameraViews, ABlendEndsExactlyOnTheViewAfterItsDuration) {
    VirtualCamFreeLookHandler& view = View(kJobView);
    view.BeginMoveCamera(false);
    EXPECT_TRUE(view.isBlending());
    Tick(24);  // 0.375 s, half way
    // Half way between start and target: 40 + (90 - 40) * 0.5 = 65 for X, 0.2 to 0.8 gives 0.5 for
    // Y, and a radius from 20 to 30 gives 25.
    EXPECT_NEAR(rig().xAxis, 65.0f, 1e-3f);
    EXPECT_NEAR(rig().yAxis, 0.5f, 1e-4f);
    EXPECT_NEAR(rig().middle.radius, 25.0f, 1e-3f);
    ExpectNear(lookAt->position(), vec3(0.5f, 2, -1));
    Tick(24);
    EXPECT_FALSE(view.isBlending());
    // Exact comparison on purpose: the last step must land on the target values themselves, with
    // no remainder from interpolation.
    EXPECT_EQ(rig().xAxis, 90.0f);
    EXPECT_EQ(rig().yAxis, 0.8f);
    EXPECT_EQ(rig().top, (Orbit{14, 16}));
    EXPECT_EQ(rig().middle, (Orbit{7, 30}));
    EXPECT_EQ(rig().bottom, (Orbit{2, 12}));
    EXPECT_EQ(lookAt->position(), vec3(1, 3, -2));
    ExpectNear(lookAt->localEulerAngles(), vec3(0, 10, 0));
}

TEST_F(CameraViews, TheLookAtTurnBlendsAngleByAngleNotTheShortestWay) {
    VirtualCamFreeLookHandler& view = View(kJobView);
    view.BeginMoveCamera(false);
    Tick(24);
    // From 350 down to 10 passes 180 half way, instead of crossing 0.
    EXPECT_NEAR(lookAt->localEulerAngles().y, 180.0f, 0.01f);
    // Finishes the first blend, so that the next view starts from 10 degrees and from the first
    // view's node position.
    Tick(24);
    // Overrides the rotation alone. At one second, 16 steps are a quarter of the way: 10 + (350 -
    // 10) * 0.25 = 95.
    VirtualCamFreeLookHandler& back = View(R"({"_movingDuration": 1, "_overrideXAxisValue": false,
        "_overrideYAxisValue": false, "_overrideTopRig": false, "_overrideMiddleRig": false,
        "_overrideBottomRig": false, "_overrideLookAtObjectPosition": false, "_lookAtObjectRotation": [0, 350, 0]})");
    back.BeginMoveCamera(false);
    Tick(16);
    EXPECT_NEAR(lookAt->localEulerAngles().y, 95.0f, 0.01f) << "a quarter of the way from 10 up to 350";
    EXPECT_EQ(lookAt->position(), vec3(1, 3, -2)) << "not overridden";
}

TEST_F(CameraViews, AViewOfNoDurationMovesAtOnceAndOnlyWhatItOverrides) {
    VirtualCamFreeLookHandler& view = View(R"({"_movingDuration": 0, "_overrideXAxisValue": false,
        "_yAxisValue": 0.9, "_overrideTopRig": false, "_overrideMiddleRig": false, "_overrideBottomRig": false,
        "_overrideLookAtObjectPosition": false, "_overrideLookAtObjectRotation": false})");
    // A copy, because rig() returns a reference to the live rig and would show the new values
    // after the move.
    const FreeLookRig before = rig();
    const vec3 node = lookAt->position();
    // No tick follows, so the new Y axis must be written inside this call.
    view.BeginMoveCamera(false);
    EXPECT_FALSE(view.isBlending());
    EXPECT_EQ(rig().yAxis, 0.9f);
    EXPECT_EQ(rig().xAxis, before.xAxis);
    EXPECT_EQ(rig().top, before.top);
    EXPECT_EQ(rig().middle, before.middle);
    EXPECT_EQ(rig().bottom, before.bottom);
    EXPECT_EQ(lookAt->position(), node);

    VirtualCamFreeLookHandler& job = View(kJobView);
    // Passing true skips the blend even though this view has a duration of 0.75 s.
    job.BeginMoveCamera(true);
    EXPECT_FALSE(job.isBlending());
    EXPECT_EQ(rig().xAxis, 90.0f);
    EXPECT_EQ(lookAt->position(), vec3(1, 3, -2));
}

TEST_F(CameraViews, TheOrbitTurnsTheCameraAndOwnsTheXAxisDuringABlend) {
    VirtualCamFreeLookHandler& view = View(kJobView);
    view.BeginCameraRotation();
    // 64 steps are one second, so the orbit takes X from 40 to 70.
    Tick(64);
    EXPECT_NEAR(rig().xAxis, 70.0f, 1e-3f) << "30 degrees a second";
    view.BeginMoveCamera(false);
    // The orbit adds another 30 degrees, from 70 to 100, while the view's own X target of 90 is
    // not applied. Y has no such owner and reaches 0.8, as the 0.75 s blend ends within this
    // second.
    Tick(64);
    EXPECT_NEAR(rig().xAxis, 100.0f, 1e-3f) << "the blend leaves the X axis to the orbit";
    EXPECT_EQ(rig().yAxis, 0.8f);
    view.StopCamereaRotation();
    // An orbit still running would have added 30 * 10 / 64, about 4.7 degrees, which is far
    // outside the tolerance.
    Tick(10);
    EXPECT_NEAR(rig().xAxis, 100.0f, 1e-3f);
}

TEST_F(CameraViews, TwoBlendsStartedOneAfterTheOtherBothWriteUntilTheFirstEnds) {
    VirtualCamFreeLookHandler& slow = View(R"({"_movingDuration": 2, "_yAxisValue": 1})");
    VirtualCamFreeLookHandler& fast =
        View(R"({"_movingDuration": 0.5, "_overrideYAxisValue": false, "_xAxisValue": 0})");
    // Both blends start from X = 40 and head for 0, the slow one over 128 steps and the fast one
    // over 32. After 64 steps the fast one has finished and stopped writing, so X shows the slow
    // blend's half way value, 20, although the fast blend had already reached 0.
    slow.BeginMoveCamera(false);
    fast.BeginMoveCamera(false);
    Tick(64);
    EXPECT_FALSE(fast.isBlending());
    EXPECT_TRUE(slow.isBlending());
    EXPECT_NEAR(rig().xAxis, 20.0f, 1e-3f) << "the slow view still blends X from 40 to 0";
    Tick(64);
    EXPECT_EQ(rig().xAxis, 0.0f);
    EXPECT_EQ(rig().yAxis, 1.0f);
}

TEST_F(CameraViews, ViewsCopyACameraAndANodeAndClampTheirYAxis) {
    VirtualCamFreeLookHandler& view = View("{}");
    EXPECT_EQ(view.Duration(), 0.75f);
    EXPECT_EQ(view.YAxisValue(), 0.6f);
    EXPECT_EQ(view.TopRig(), (Orbit{12, 22}));
    EXPECT_EQ(view.LookAtObjectPosition(), vec3(0, 2, 0));
    // The setter limits the value to the range 0 to 1, at both ends.
    view.SetYAxisValue(1.5f);
    EXPECT_EQ(view.YAxisValue(), 1.0f);
    view.SetYAxisValue(-1);
    EXPECT_EQ(view.YAxisValue(), 0.0f);
    // Copying takes the current values of the live rig and node into the view's settings,
    // replacing the clamped Y axis set above.
    view.CopyFreeLookCamera(*camera);
    view.CopyLookAtObject(*lookAt);
    EXPECT_EQ(view.XAxisValue(), 40.0f);
    EXPECT_EQ(view.YAxisValue(), 0.2f);
    EXPECT_EQ(view.MiddleRig(), (Orbit{5, 20}));
    EXPECT_EQ(view.LookAtObjectPosition(), vec3(0, 1, 0));
}

TEST_F(CameraViews, WithoutAControllerNothingMovesAndNothingBreaks) {
    VirtualCamFreeLookHandler& view = View(kJobView);
    // The rig and the node are children of this object, so the fixture's camera and lookAt
    // pointers must not be used from here on. The test reads only the view.
    world.Destroy(controller->gameObject());
    Tick();
    view.BeginMoveCamera(false);
    view.BeginCameraRotation();
    Tick(64);
    EXPECT_FALSE(view.isBlending());
    // The immediate path needs its own call, since it writes without waiting for a tick.
    view.BeginMoveCamera(true);
}

}  // namespace
}  // namespace wb::test
