#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace wb {
namespace {

constexpr float kStep = 1.0f / 64;

// A figure with a leg and an arm: walking swings the leg (a line from 0 to 30
// degrees over a second), grabbing raises the arm to 90 degrees.
class AnimatorTest : public ::testing::Test {
protected:
    World world;
    GameObject& body = world.CreateObject("body");
    GameObject& leg = world.CreateObject("Leg", &body);
    GameObject& arm = world.CreateObject("Arm", &body);
    Animator* animator = nullptr;

    void SetUp() override {
        leg.transform().SetLocalPosition({0, -1, 0});
        auto a = std::make_unique<Animator>();
        AnimationClip idle{"Idle", 1, true, {{"Leg", AnimatedProperty::RotationX, AnimationCurve::Constant(0, 1, 0)}}};
        AnimationClip walk{"Walk", 1, true, {{"Leg", AnimatedProperty::RotationX, AnimationCurve::Linear(0, 0, 1, 30)}}};
        AnimationClip grab{"Grab", 1, false, {{"Arm", AnimatedProperty::RotationZ, AnimationCurve::Constant(0, 1, 90)}}};
        a->clips() = {idle, walk, grab};
        a->blends() = {{"isWalking", "Idle", "Walk", 0.25f}, {"isGrab", "", "Grab", 0.0f}};
        animator = &static_cast<Animator&>(body.AddComponent(std::move(a)));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kStep);
    }
    float LegAngle() const {
        const float x = leg.transform().localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
};

TEST_F(AnimatorTest, WalkingFadesInAndOutOverTheIdlePose) {
    Frames(8);
    EXPECT_NEAR(LegAngle(), 0.0f, 1e-3f);
    animator->SetBool("isWalking", true);
    Frames(8);  // half the fade
    EXPECT_NEAR(animator->BlendWeight(0), 0.5f, 1e-4f);
    Frames(48);  // the clip's time is now exactly one second: 64 frames, wrapped to 0
    EXPECT_NEAR(animator->BlendWeight(0), 1.0f, 1e-6f);
    Frames(32);  // half way through the walk cycle
    EXPECT_NEAR(LegAngle(), 15.0f, 0.05f);
    animator->SetBool("isWalking", false);
    Frames(16);
    EXPECT_NEAR(LegAngle(), 0.0f, 1e-3f);
    EXPECT_EQ(leg.transform().localPosition(), vec3(0, -1, 0)) << "untouched properties keep their values";
}

TEST_F(AnimatorTest, GrabBlendsFromTheRestPose) {
    Frames(2);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 0.0f, 1e-3f);
    animator->SetBool("isGrab", true);
    Frames(1);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_TRUE(animator->GetBool("isGrab"));
    EXPECT_FALSE(animator->GetBool("unknown"));
}

}  // namespace
}  // namespace wb
