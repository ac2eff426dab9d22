/*
 * Exercises the components that move or turn a tool's objects from touch input or along a path,
 * checking positions and angles at chosen frames. A simulated second is 64 frames, and the tick
 * counts and expected angles are built on that. Touches are queued as scripts and take effect as
 * frames pass, so each expectation belongs to the frames ticked before it. Several movers ease or
 * wait, so tests look both during the motion and after it has settled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/input/pointer_script.h"
#include "engine/path/path_component.h"
#include "game/jobs/framework/input_handler_object_move.h"
#include "game/jobs/framework/input_handler_object_move_by_camera.h"
#include "game/jobs/framework/path_handler.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/framework/rotate_object_on_input_position.h"
#include "game/jobs/framework/transform_target_by_input_handler.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// Degrees of the turn about y that takes `from` to `to`, signed.
float YawBetween(const quat& from, const quat& to) {
    // Takes the forward axis through the relative rotation and reads its angle in the xz plane. A
    // quarter turn about y sends (0, 0, 1) to (1, 0, 0), and atan2(1, 0) is 90 degrees. The result
    // is meaningful only for turns purely about y and wraps at 180.
    const vec3 f = glm::inverse(from) * to * vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

class TemplateMovers : public ::testing::Test {
protected:
    TemplateMovers() {
        env.world.components().Add<PathComponent>();
        camera = &env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
    }
    // Templates are cached by path, so each gets its own.
    template <class T>
    T* Make(const char* json) {
        // The counter gives "Mover1", "Mover2" and so on within a test. Either a template that
        // fails to load or a missing component ends in null, so callers assert on the result.
        const std::string path = "Prefabs/Test/Mover" + std::to_string(++_made);
        env.Write(path, json);
        GameObject* object = env.library.Instantiate(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    JobWorld env;
    Camera* camera = nullptr;

private:
    int _made = 0;
};

TEST_F(TemplateMovers, TheCameraPlaneMoverFollowsTheFingerAcrossItsRectangleAndGlidesBack) {
    // The tilt runs from -20 to 20 degrees about z, so a place three quarters across gives -20 +
    // 0.75 * 40 = 10.
    auto* mover = Make<InputHandlerObjectMoveByCamera>(R"({"name": "Knife", "components": [
        {"type": "InputHandlerObjectMoveByCamera", "settings": {"_useHorizontalRotation": true,
            "_toolHorizontalOffsetRotationBegin": [0, 0, -20], "_toolHorizontalOffsetRotationEnd": [0, 0, 20]}}]})");
    ASSERT_NE(mover, nullptr);
    mover->PrepareInputHandler();
    mover->SetEnabled(true);
    const vec3 centre = mover->ToolCenterPosition();
    // Read back from the mover, since the centre depends on the camera; the later positions are
    // measured from it.
    ExpectNear(mover->transform().position(), centre);
    const vec3 onScreen = camera->WorldToScreenPoint(centre);
    EXPECT_NEAR(onScreen.x, 540, 0.5f);
    EXPECT_NEAR(onScreen.y, 0.35f * 1920, 0.5f);
    EXPECT_NEAR(glm::length(centre - camera->transform().position()), 7.3f, 0.05f);

    // Half the input width to the right moves half the path width along right.
    const float half = 0.5f * mover->InputSize().x;
    env.pointer.Play(
        PointerScript().PressAt(vec2(300, 600)).DragTo(vec2(300 + half, 600), 5).Hold(2).Release());
    // One press, five drag frames and two held ones: the position is checked with the finger still
    // down and the release waiting in the script.
    env.Tick(8);
    ExpectNear(mover->transform().position(), centre + 0.5f * mover->DirectionRight(), 1e-3f);
    // Three quarters across tilts by 10 degrees.
    EXPECT_NEAR(mover->transform().localEulerAngles().z, 10, 0.01f);
    // Lets the release through, after which the wait before the glide starts to count.
    env.Tick(2);
    env.RunUntil(env.Now() + 0.7);
    // It waits before going back.
    ExpectNear(mover->transform().position(), centre + 0.5f * mover->DirectionRight(), 1e-3f);
    // About 1.7 s after the release both the wait and the glide must be over.
    env.RunUntil(env.Now() + 1.0);
    ExpectNear(mover->transform().position(), centre, 1e-3f);
}

TEST_F(TemplateMovers, TheBoxMoverStaysInItsBoxAndTurnsWithItsPlaceAcrossIt) {
    auto* mover = Make<InputHandlerObjectMove>(R"({"name": "Hand", "components": [
        {"type": "InputHandlerObjectMove"}]})");
    ASSERT_NE(mover, nullptr);
    mover->SetEnabled(true);
    // 0.8 of the canvas is 864 of the 1080 pixels: 432 pixels is half the input.
    env.pointer.Play(PointerScript().PressAt(vec2(300, 600)).DragTo(vec2(732, 600), 4).Hold(1));
    // Runs up to the held frame. Half the input gives half of the 0.25 reach, x = 0.125, and half
    // of the 45 degree turn.
    env.Tick(6);
    ExpectNear(mover->transform().localPosition(), vec3(0.125f, 0, 0), 1e-4f);
    EXPECT_NEAR(YawBetween(kIdentityQuat, mover->transform().localRotation()), -22.5f, 1e-2f);
    // The new touch runs 1050 pixels across, which even from the centre would be 1050 / 864 * 0.25
    // = 0.30, and 1990 up. Both exceed the box, so the position must stop at its corner and the
    // turn at -45.
    env.pointer.Play(PointerScript().Release().PressAt(vec2(100, 10)).DragTo(vec2(1150, 2000), 4).Release());
    env.Tick(7);
    ExpectNear(mover->transform().localPosition(), vec3(0.25f, 0.5f, 0), 1e-4f);
    EXPECT_NEAR(YawBetween(kIdentityQuat, mover->transform().localRotation()), -45, 1e-2f);
}

TEST_F(TemplateMovers, TheTurntableTurnsTheWayTheFingerIsHeldWhileTheToolIsUsable) {
    auto* turner = Make<RotateObjectOnInputPosition>(R"({"name": "Tool", "components": [
        {"type": "InputHandlerObjectMove"}, {"type": "PfToolEmpty"},
        {"type": "RotateObjectOnInputPosition", "settings": {"_targetObject": {"object": "Part"}}}],
      "children": [{"name": "Part"}]})");
    ASSERT_NE(turner, nullptr);
    // The turntable works with the tool and the mover on its own object and a target part, so this
    // confirms they were found before any touch is tried.
    ASSERT_TRUE(turner->IsWired());
    auto* tool = turner->gameObject().GetComponent<PfToolEmpty>();
    const Transform& part = *turner->transform().Find("Part");
    // The working point (108 pixels left of the finger) at the far right of the range.
    env.pointer.Play(PointerScript().PressAt(vec2(864, 900)).Hold(9).Release());
    env.Tick(11);
    EXPECT_EQ(part.localRotation(), kIdentityQuat) << "not while the tool is unusable";
    // The same press as before now has an effect, which leaves usability as the only difference
    // between the two.
    tool->SetToolUsable(true);
    env.pointer.Play(PointerScript().PressAt(vec2(864, 900)).Hold(64).Release());
    // The held frames last one second, so 60 degrees per second turn the target by 60. The
    // tolerance of 1 degree is slightly more than one frame's turn, 60 / 64 = 0.94.
    env.Tick(65);
    EXPECT_NEAR(turner->CurrentRotationSpeed(), 60, 1e-3f);
    EXPECT_NEAR(YawBetween(kIdentityQuat, turner->TargetLocalRotation()), 60, 1.0f);
    // The visible part follows the target with a lag, so it is checked against a range while the
    // target is checked against a value.
    const float shown = YawBetween(kIdentityQuat, part.localRotation());
    EXPECT_GT(shown, 40);
    EXPECT_LT(shown, 60) << "the part eases after the target";

    // The working point is now left of the centre, so the turn reverses: half a second at -60
    // takes 30 off the 60 already reached.
    env.pointer.Play(PointerScript().PressAt(vec2(324, 900)).Hold(32).Release());
    env.Tick(33);
    EXPECT_NEAR(turner->CurrentRotationSpeed(), -60, 1e-3f);
    EXPECT_NEAR(YawBetween(kIdentityQuat, turner->TargetLocalRotation()), 30, 1.0f);
    // Near the centre the speed curve gives next to nothing.
    env.pointer.Play(PointerScript().PressAt(vec2(648 + 100, 900)).Hold(3));
    // A press at 648 would put the working point at 648 - 108 = 540, the middle of the screen.
    // Even 100 pixels beside it the speed must stay close to 0.
    env.Tick(3);
    EXPECT_NEAR(turner->CurrentRotationSpeed(), 0, 0.1f);
}

TEST_F(TemplateMovers, ThePathMoverRunsFromStartToEndLookingAlongThePath) {
    env.Write("Prefabs/Test/Mover", R"({"name": "Root", "children": [
        {"name": "Path", "components": [{"type": "PathComponent", "settings": {
            "controlPoints": [[0, 0, 0], [2, 0, 0], [4, 0, 0]]}}]},
        {"name": "Needle", "components": [{"type": "PathHandler", "settings": {
            "_pathObject": {"object": "Path"}}}]}]})");
    GameObject* root = env.library.Instantiate("Prefabs/Test/Mover");
    ASSERT_NE(root, nullptr);
    // The path and the mover sit on separate children of the root, so the mover is looked up by
    // name instead of through Make.
    auto* mover = root->transform().Find("Needle")->gameObject().GetComponent<PathHandler>();
    ASSERT_NE(mover, nullptr);
    // Placed at the end first, so that the jump back to the start made by StartMoving can be seen.
    mover->MoveToEndPosition();
    ExpectNear(mover->transform().position(), vec3(4, 0, 0), 1e-3f);
    mover->StartMoving(1.0f);
    ExpectNear(mover->transform().position(), vec3(0, 0, 0), 1e-3f);
    // 32 of the 64 frames of a one-second move, which is the middle of the four-unit path.
    env.Tick(32);
    ExpectNear(mover->transform().position(), vec3(2, 0, 0), 1e-2f);
    ExpectNear(mover->transform().forward(), vec3(1, 0, 0), 1e-3f);
    EXPECT_TRUE(mover->IsMoving());
    // One frame more than the remaining 32, so the move is surely finished and not caught on its
    // last step.
    env.Tick(33);
    EXPECT_FALSE(mover->IsMoving());
    ExpectNear(mover->transform().position(), vec3(4, 0, 0), 1e-3f);
}

TEST_F(TemplateMovers, TheTiltCompanionEasesTowardsTheBlendOfItsOffsetsOnlyWithACollider) {
    auto* tilt = Make<TransformTargetByInputHandler>(R"({"name": "Blade", "components": [
        {"type": "BoxCollider"},
        {"type": "TransformTargetByInputHandler", "settings": {
            "_horizontalOffsetMin": [0, -30, 0], "_horizontalOffsetMax": [0, 30, 0]}}]})");
    ASSERT_NE(tilt, nullptr);
    ASSERT_TRUE(tilt->IsWired());
    // Centre, right axis with reach 1 and up axis with reach 1. An x of 0.5 in the range from -1
    // to 1 is three quarters across, and -30 + 0.75 * 60 = 15 degrees.
    tilt->Prepare(vec3(0.0f), vec3(1, 0, 0), 1, vec3(0, 1, 0), 1);
    tilt->InputMoved(vec2(0.0f), vec3(0.5f, 0, 0));  // three quarters across
    ExpectNear(tilt->TargetEulerAngles(), vec3(0, 15, 0), 1e-3f);
    // After a single frame the rotation must have begun without jumping to the 15 degrees.
    env.Tick();
    EXPECT_GT(YawBetween(kIdentityQuat, tilt->transform().localRotation()), 0.01f);
    EXPECT_LT(YawBetween(kIdentityQuat, tilt->transform().localRotation()), 1.0f) << "it eases in";
    // About two seconds, enough for the easing to close to within a thousandth of a degree.
    env.Tick(130);
    EXPECT_NEAR(YawBetween(kIdentityQuat, tilt->transform().localRotation()), 15, 1e-3f);

    // The same component without a BoxCollider beside it. It reports itself as not wired, and an
    // input at the far edge must leave the rotation exactly as it was.
    auto* loose = Make<TransformTargetByInputHandler>(R"({"name": "Loose", "components": [
        {"type": "TransformTargetByInputHandler", "settings": {"_horizontalOffsetMax": [0, 30, 0]}}]})");
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->IsWired());
    loose->InputMoved(vec2(0.0f), vec3(1, 0, 0));
    env.Tick(10);
    EXPECT_EQ(loose->transform().localRotation(), kIdentityQuat);
}

}  // namespace
}  // namespace wb::test
