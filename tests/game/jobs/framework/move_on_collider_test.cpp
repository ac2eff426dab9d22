/*
 * Plays scripted finger input against a small scene and checks what the surface-following input
 * handler makes of it. The pointer feeds the handler, which looks along the view from the finger's
 * working point, updates its target position and rotation, and reports hits and exits through
 * callbacks; the test's own tool records those and eases after the target. MakeTool has to run
 * before a finger position is computed, because that position depends on the tool's offset. A
 * second fixture adds the manager host, so that the handler also drives a target circle taken from
 * the pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/pointer_script.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/ui/pf_ui_target_circle.h"
#include "game/ui/ui_placement.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// A surface tool: follows its handler's target as the hammer and the brush
// do, and notes what the handler reports.
class SurfaceTool final : public PfToolBase {
    WB_COMPONENT(SurfaceTool)
    float simulatedDampening = 5;
    // Zero, so the tool heads for the handler's target itself and distances to it can be compared
    // directly.
    vec3 localOffset{0.0f};
    std::vector<vec3> hits;
    // Counts reports, not separate departures: one stay off the surface can add several.
    int exits = 0;

    // The unchecked cast holds because the template in MakeTool puts this handler type on the
    // tool's object.
    InputHandlerMoveOnCollider& handler() const {
        return *static_cast<InputHandlerMoveOnCollider*>(InputHandler());
    }

protected:
    // The callbacks capture this tool, which sits on the same object as the handler that calls
    // them.
    void _MyAwake() override {
        auto& h = handler();
        h.OnUpdatePosition = [this](InputHandlerMoveOnCollider& from) {
            FollowSimulatedTarget(transform(), from, localOffset, vec3(0.0f), vec3(0.0f), simulatedDampening,
                                  world().time().deltaTime);
        };
        h.OnCollisionHit = [this](InputHandlerMoveOnCollider&, const vec3& point, const vec3&) {
            hits.push_back(point);
        };
        h.OnCollisionExit = [this] { ++exits; };
    }
};

// A camera at z = -10 looking along +z at a tagged board whose front face is
// at z = -0.5, with an untagged post in front of its right part.
class MoveOnCollider : public ::testing::Test {
protected:
    MoveOnCollider() {
        // Has to be registered before MakeTool instantiates a template that names the type.
        env.world.components().Add<SurfaceTool>();
        camera = &env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
        GameObject& board = env.world.CreateObject("Board");
        board.SetTag(std::string(TagName::TagColliderForInputDetect));
        board.AddComponent<BoxCollider>().SetSize(vec3(4, 4, 1));
        GameObject& post = env.world.CreateObject("Post");
        // With a depth of 1 its front face is at z = -2.5, and it spans x from 1 to 2. A view ray
        // aimed at that face meets the post before the board.
        post.transform().SetPosition(vec3(1.5f, 0, -2));
        post.AddComponent<BoxCollider>().SetSize(vec3(1, 4, 1));
    }

    // Leaves the tool and its handler in members instead of returning them, since ASSERT_NE needs
    // a void function. The tool is initialized first and switched on second, ready for input.
    void MakeTool(bool useColliderDetect, float distanceFromCollider = 0) {
        env.Write("Prefabs/Test/Hammer", R"({"name": "Hammer", "components": [
            {"type": "InputHandlerMoveOnCollider", "settings": {"_useColliderDetect": )" +
                                             std::string(useColliderDetect ? "true" : "false") +
                                             R"(, "_distanceFromCollider": )" +
                                             std::to_string(distanceFromCollider) + R"(}},
            {"type": "SurfaceTool"}]})");
        GameObject* object = env.library.Instantiate("Prefabs/Test/Hammer");
        ASSERT_NE(object, nullptr);
        tool = object->GetComponent<SurfaceTool>();
        handler = &tool->handler();
        tool->InitializeTool();
        tool->SetToolUsable(true);
    }
    // The finger position whose working point (finger + tool offset) is over the world point.
    vec2 FingerOver(const vec3& world) const {
        // Takes off the offset that the tool adds to the finger. If it came to (0, 100) pixels,
        // the finger would be placed 100 lower in y than the point. The subtraction needs `tool`,
        // and the projection needs `camera`.
        return vec2(camera->WorldToScreenPoint(world)) -
               tool->TouchSimulatedOffsetRatio() * tool->MinScreenSize();
    }

    JobWorld env;
    Camera* camera = nullptr;
    SurfaceTool* tool = nullptr;
    InputHandlerMoveOnCollider* handler = nullptr;
};

TEST_F(MoveOnCollider, WithoutSurfaceDetectionTheTargetFloatsButTheSurfacePointIsReported) {
    MakeTool(false);
    env.pointer.Play(PointerScript().PressAt(FingerOver(vec3(0, 0, -0.5f))).Hold(3));
    env.Tick(3);
    ASSERT_TRUE(handler->IsInputOnCollider());
    ExpectNear(handler->InputHitPoint(), vec3(0, 0, -0.5f));
    ExpectNear(handler->InputHitNormal(), vec3(0, 0, -1));
    ASSERT_FALSE(tool->hits.empty());
    ExpectNear(tool->hits.back(), vec3(0, 0, -0.5f));
    // On the plane 5 units from the camera, then 0.2 towards it.
    ExpectNear(handler->GetPosition(), vec3(0, 0, -5.2f));
    // Without surface detection the target takes the camera's rotation, whatever the surface
    // normal is.
    EXPECT_EQ(handler->GetRotation(), camera->transform().rotation());
}

TEST_F(MoveOnCollider, WithSurfaceDetectionTheTargetSitsOffTheSurfaceFacingIntoIt) {
    // The front face is at z = -0.5; 0.1 off it gives -0.6, and the offset of 0.2 brings the
    // target to -0.8.
    MakeTool(true, 0.1f);
    env.pointer.Play(PointerScript().PressAt(FingerOver(vec3(0, 0, -0.5f))).Hold(3));
    env.Tick(3);
    // Off the surface by 0.1 along the normal, plus the offset turned to face the surface.
    ExpectNear(handler->GetPosition(), vec3(0, 0, -0.8f));
    // Forward points along +z, against the surface normal of (0, 0, -1).
    ExpectNear(handler->GetRotation() * vec3(0, 0, 1), vec3(0, 0, 1));
}

TEST_F(MoveOnCollider, AColliderInFrontOfTheSurfaceCountsAsOffIt) {
    MakeTool(false);
    // At x = -1 the view to the board is clear of the post, so a surface point is recorded before
    // the finger moves on.
    const vec2 overBoard = FingerOver(vec3(-1, 0, -0.5f));
    const vec2 overPost = FingerOver(vec3(1.5f, 0, -2.5f));
    env.pointer.Play(PointerScript().PressAt(overBoard).Hold(2).DragTo(overPost, 1).Hold(2));
    env.Tick(6);
    EXPECT_FALSE(handler->IsInputOnCollider());
    // The finger crosses over once but rests there, and the exit is reported again while it does.
    EXPECT_GE(tool->exits, 2);
    ExpectNear(handler->InputHitPoint(), vec3(-1, 0, -0.5f));  // the last surface point is kept
}

TEST_F(MoveOnCollider, TheToolEasesTowardsTheTargetByTheDampenFactorOfEachFrame) {
    MakeTool(false);
    // Three units above the target at the same depth, so there is a clear distance to close.
    tool->transform().SetPosition(vec3(0, 3, -5.2f));
    env.pointer.Play(PointerScript().PressAt(FingerOver(vec3(0, 0, -0.5f))).Hold(40));
    env.Tick();  // the press frame sets no target yet
    env.Tick();
    const vec3 target = handler->GetPosition();
    // Measured once the target exists. The finger then rests, so the target stays fixed and each
    // frame leaves 1 - k of the distance.
    const float start = glm::length(tool->transform().position() - target);
    const float k = MyHelper::DampenFactor(tool->simulatedDampening, JobWorld::kStep);
    env.Tick(12);
    const float left = glm::length(tool->transform().position() - target);
    EXPECT_NEAR(left / start, std::pow(1 - k, 12.0f), 1e-3f);
    // 0.2 s is 12.8 frames of 1/64 s, and a dampening of 5 gives 5 * 0.2 = 1 in the exponent. That
    // makes k about 0.075 a frame, with about 37 % of the way left.
    EXPECT_NEAR(std::pow(1 - k, 12.8f), std::exp(-1.0f), 1e-4f) << "about 63 % of the way in 0.2 s";
}

TEST_F(MoveOnCollider, TheStartingPointIsUnderTheScreenCentreAtTheFloatingDepth) {
    MakeTool(false);
    vec3 position;
    quat rotation;
    // Differs from the camera's rotation, so the check below can tell that the tool's own rotation
    // is returned.
    tool->transform().SetRotation(QuatFromEuler(vec3(0, 30, 0)));
    handler->GetInitialPositionByCamera(camera, position, rotation);
    // 5 units in front of the camera at z = -10, without the 0.2 that a touched target is moved
    // towards it.
    ExpectNear(position, vec3(0, 0, -5));
    EXPECT_EQ(rotation, tool->transform().rotation());
    // The call also stores the position as the handler's target, besides returning it.
    EXPECT_EQ(handler->GetPosition(), position);
}

TEST_F(MoveOnCollider, ASwitchedOffHandlerLeavesTheToolWhereItIs) {
    MakeTool(false);
    // MakeTool has switched the tool on, so this takes it back before any input arrives.
    tool->SetToolUsable(false);
    tool->transform().SetPosition(vec3(0, 3, 0));
    env.pointer.Play(PointerScript().PressAt(FingerOver(vec3(0, 0, -0.5f))).Hold(10));
    env.Tick(10);
    EXPECT_EQ(tool->transform().position(), vec3(0, 3, 0));
    EXPECT_TRUE(tool->hits.empty());
}

// With the manager host the handler takes the pooled target circle.
class TargetCircle : public MoveOnCollider {
protected:
    // The scene is already built by the base constructor. The host has to be running before
    // MakeTool, because the handler takes its circle from the host's pool.
    TargetCircle() { env.StartHost(); }
};

TEST_F(TargetCircle, MarksTheSurfacePointWhileTheFingerIsDown) {
    MakeTool(false);
    PfUITargetCircle* circle = handler->GuideCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->gameObject().activeSelf());
    const Image& ring = *circle->ImageCircle();

    // The ray to (1, 1, -0.5) passes the post's depth at x between 0.79 and 0.89, left of its edge
    // at x = 1, so it reaches the board.
    env.pointer.Play(PointerScript().PressAt(FingerOver(vec3(1, 1, -0.5f))).Hold(3));
    env.Tick();
    EXPECT_TRUE(circle->gameObject().activeSelf());
    // The press frame has no surface point yet, so the circle starts opaque.
    EXPECT_EQ(ring.color(), circle->circleColorOpaque);
    env.Tick(2);
    EXPECT_EQ(ring.color(), circle->circleColorTransparent) << "see-through over the surface";
    const vec2 onSurface = vec2(camera->WorldToScreenPoint(vec3(1, 1, -0.5f)));
    EXPECT_LT(glm::length(ScreenPointOf(ring.gameObject()) - onSurface), 1.0f);

    env.pointer.Play(PointerScript().DragTo(FingerOver(vec3(1.5f, 1, -2.5f)), 1).Hold(2).Release());
    env.Tick(2);
    EXPECT_EQ(ring.color(), circle->circleColorOpaque) << "opaque off the surface";
    EXPECT_LT(glm::length(ScreenPointOf(ring.gameObject()) - onSurface), 1.0f)
        << "still on the last surface point";
    env.Tick(4);
    EXPECT_FALSE(circle->gameObject().activeSelf()) << "hidden at the release";

    // Cleanup hands the circle back: the handler lets go of it and the pool counts it as free.
    tool->SetToolUsable(false);
    tool->Cleanup();
    EXPECT_EQ(handler->GuideCircle(), nullptr);
    EXPECT_EQ(env.world.FindComponent<ObjectPoolManager>()->PooledCount(PrefabKind::PfUITargetCircle), 1u);
}

TEST_F(TargetCircle, AReleaseOverTheInterfaceKeepsTheTouchUntilTheNextPress) {
    MakeTool(false);
    GameObject& canvas = env.world.CreateObject("Canvas");
    canvas.SetLayer(kUiLayer);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& button = env.world.CreateObject("Pause", &canvas);
    button.SetLayer(kUiLayer);
    auto& rect = button.AddComponent<RectTransform>();
    rect.SetAnchors(vec2(0), vec2(0));
    rect.SetSizeDelta(vec2(200));
    // Anchored to the lower left corner. With a centred pivot and an unscaled canvas the button
    // covers 100 to 300 pixels both ways, so (150, 150) lies on it.
    rect.SetAnchoredPosition(vec2(200));
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    const vec2 overButton(150, 150);

    env.pointer.Play(PointerScript().PressAt(FingerOver(vec3(0, 0, -0.5f))).DragTo(overButton, 2).Release());
    env.Tick(5);
    // Two separate states: the handler holds on to its own touch, and with it the circle, while
    // the base class's flag follows the finger.
    EXPECT_TRUE(handler->IsHandlerTouched());
    EXPECT_TRUE(handler->GuideCircle()->gameObject().activeSelf());
    EXPECT_FALSE(handler->IsTouched()) << "the base still heard the release";
    // A tap away from the button gives the handler a press and a release of its own, which ends
    // the kept touch.
    env.pointer.Play(PointerScript().Tap(FingerOver(vec3(0, 0, -0.5f))));
    env.Tick(3);
    EXPECT_FALSE(handler->IsHandlerTouched());
    EXPECT_FALSE(handler->GuideCircle()->gameObject().activeSelf());
}

}  // namespace
}  // namespace wb::test
