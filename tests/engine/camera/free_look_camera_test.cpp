/*
 * Builds small worlds with a camera and free-look rigs, advances them with World::Tick and reads
 * back the pose left on the camera's transform. The tests do not hand the camera to a rig; the
 * tick joins the two, so a pose means something only after a Tick.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/free_look_camera.h"
#include "engine/core/world.h"

namespace wb {
namespace {

TEST(FreeLookCameraTest, TheMainCameraTakesTheRigPoseEveryFrame) {
    World world;
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.AddComponent<Camera>();
    GameObject& target = world.CreateObject("target");
    target.transform().SetPosition({1, 0, 2});
    FreeLookCamera& rig = world.CreateObject("rig").AddComponent<FreeLookCamera>();
    rig.SetLookAt(&target.transform());
    // Height 2 and radius 5, used unblended because yAxis 0.5 is the middle orbit itself. With the
    // target at (1, 0, 2) the camera belongs at (1, 0 + 2, 2 - 5) = (1, 2, -3).
    rig.rig().middle = {2, 5};
    rig.rig().yAxis = 0.5f;
    rig.rig().xAxis = 0;

    world.Tick(1.0f / 64);
    const vec3 p = cameraObject.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, -3.0f, 1e-4f) << "X axis 0 sits on the look-at node's -z side";
    const vec3 toTarget = glm::normalize(target.transform().position() - p);
    EXPECT_NEAR(glm::dot(cameraObject.transform().forward(), toTarget), 1.0f, 1e-4f);

    // Turning the node turns the orbit; no damping, so one frame follows it.
    target.transform().SetEulerAngles({0, 90, 0});
    world.Tick(1.0f / 64);
    const vec3 q = cameraObject.transform().position();
    // A yaw of 90 swings the node's -z side round to world -x, so the radius now comes off x and z
    // returns to the target's 2.
    EXPECT_NEAR(q.x, 1.0f - 5.0f, 1e-3f);
    EXPECT_NEAR(q.z, 2.0f, 1e-3f);
}

TEST(FreeLookCameraTest, TheRigWithTheHighestPriorityDrives) {
    World world;
    GameObject& cameraObject = world.CreateObject("cam");
    cameraObject.AddComponent<Camera>();
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    b.transform().SetPosition({0, 0, 10});
    FreeLookCamera& low = world.CreateObject("low").AddComponent<FreeLookCamera>();
    FreeLookCamera& high = world.CreateObject("high").AddComponent<FreeLookCamera>();
    low.SetLookAt(&a.transform());
    high.SetLookAt(&b.transform());
    high.SetPriority(20);
    // The targets lie 10 apart along z and the radius is only 2, so the sign of the camera's z
    // tells which rig drove it.
    low.rig().middle = high.rig().middle = {0, 2};
    world.Tick(1.0f / 64);
    EXPECT_EQ(FreeLookCamera::Live(world), &high);
    EXPECT_GT(cameraObject.transform().position().z, 0.0f);
    high.SetEnabled(false);
    world.Tick(1.0f / 64);
    EXPECT_LT(cameraObject.transform().position().z, 0.0f);
}

}  // namespace
}  // namespace wb
