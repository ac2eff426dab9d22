/*
 * Checks that physics components survive changes around them: a service added late or not at all,
 * objects switched off and on, bodies added or destroyed, and joints that lose their partner. The
 * first tests build their own World, because the fixture already has a physics service. The others
 * use the fixture, change one thing between frames and check that motion, ownership of colliders
 * and query results follow.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

namespace wb::test {
namespace {

TEST(PhysicsLifecycle, ServiceAddedAfterTheSceneTakesItIn) {
    World world;
    world.time().fixedDeltaTime = kStep;
    GameObject& o = world.CreateObject("Early");
    o.AddComponent<BoxCollider>();
    Rigidbody& r = o.AddComponent<Rigidbody>();
    r.SetUseGravity(false);
    r.SetVelocity({1, 0, 0});  // kept while there is no physics
    PhysicsWorld& physics = world.AddService<PhysicsWorld>(world);
    // Asked before any tick, so the service must have taken in the existing collider when it was
    // added.
    EXPECT_TRUE(physics.Raycast(Ray({0, 5, 0}, {0, -1, 0})));
    world.Tick(kStep);
    EXPECT_NEAR(o.transform().position().x, kStep, 1e-6f);
}

// Without a service, velocity changes still accumulate on the body and a collider still finds its
// body, but nothing is simulated and a ray against the collider reports a miss.
TEST(PhysicsLifecycle, ComponentsWorkWithoutAService) {
    World world;
    GameObject& o = world.CreateObject("Lonely");
    BoxCollider& box = o.AddComponent<BoxCollider>();
    Rigidbody& r = o.AddComponent<Rigidbody>();
    r.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    world.Tick(kStep);
    EXPECT_EQ(r.velocity(), vec3(1, 0, 0));
    EXPECT_EQ(box.attachedRigidbody(), &r);
    RaycastHit hit;
    EXPECT_FALSE(box.Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
}

// Creates each component by its registered name and gathers the field names it reports to a
// visitor. Only the listed names must be present, so adding a field passes, while renaming or
// dropping a listed one fails.
TEST(PhysicsLifecycle, TemplatesKnowEveryComponentAndItsSettings) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    struct Names final : FieldVisitor {
        void Visit(std::string_view name, FieldRef) override { names.insert(std::string(name)); }
        std::set<std::string> names;
    };
    struct Case {
        const char* type;
        std::set<std::string> some;
    };
    const Case cases[] = {
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"radius", "height", "direction"}},
        {"MeshCollider", {"sharedMesh", "convex", "isTrigger"}},
        {"Rigidbody", {"mass", "isKinematic", "useGravity", "drag", "constraints"}},
        {"HingeJoint", {"connectedBody", "anchor", "axis", "useMotor", "motor", "limits"}},
    };
    for (const Case& c : cases) {
        auto component = registry.Create(c.type);
        ASSERT_NE(component, nullptr) << c.type;
        // A fresh set for each case, so that a name from an earlier component can't satisfy a
        // later one.
        Names names;
        component->Fields(names);
        for (const std::string& n : c.some) EXPECT_TRUE(names.names.count(n)) << c.type << "." << n;
    }
}

class PhysicsLifecycleTest : public PhysicsTest {};

TEST_F(PhysicsLifecycleTest, SleepingBoxFallsWhenItsFloorIsSwitchedOff) {
    BoxCollider& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = Object("Crate", {0, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    Rigidbody& r = Body(crate, 1);
    Frames(64 * 4);
    // Without this the test could pass with a body that never slept, and would not show that
    // losing the floor wakes it.
    ASSERT_TRUE(r.IsSleeping());
    floor.SetEnabled(false);
    // Half a second of falling is about 1.26 units, which takes the crate from 0.5 to below zero.
    Frames(32);
    EXPECT_LT(crate.transform().position().y, 0.0f);
}

TEST_F(PhysicsLifecycleTest, DeactivatedBodyKeepsItsMotion) {
    GameObject& o = Object("Mover", {0, 0, 0});
    Rigidbody& r = Body(o, 1, false);
    Frames(1);
    // The velocity has to outlast the inactive frames: the object stands still for four of them,
    // then moves 2/64 in the first active step.
    r.SetVelocity({0, 0, 2});
    o.SetActive(false);
    Frames(4);
    EXPECT_EQ(o.transform().position(), vec3(0.0f));
    o.SetActive(true);
    Frames(1);
    EXPECT_NEAR(o.transform().position().z, 2 * kStep, 1e-6f);
}

// Follows one collider from static to part of a body and back. The ray's rigidbody() is the check
// on who owns the shape at each stage.
TEST_F(PhysicsLifecycleTest, ColliderJoinsABodyAddedLater) {
    GameObject& o = Object("Late", {0, 3, 0});
    BoxCollider& box = o.AddComponent<BoxCollider>();
    Frames(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    Rigidbody& r = Body(o, 1);
    Frames(16);
    EXPECT_LT(o.transform().position().y, 3.0f);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.rigidbody(), &r);
    // Destroys only the Rigidbody component; the object and its collider stay, and the collider
    // must become static where it is. The height is read after one frame, then compared exactly.
    world.Destroy(r);
    Frames(1);
    const float y = o.transform().position().y;
    Frames(8);
    EXPECT_EQ(o.transform().position().y, y);  // static again
    ASSERT_TRUE(physics.Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(PhysicsLifecycleTest, NestedBodiesFallTogether) {
    // The child is listed first, so writing it back before its parent would
    // make the parent's move drag it along a second time.
    GameObject& parent = Object("Parent", {0, 5, 0});
    GameObject& child = Object("Child", {2, 5, 0}, &parent);
    child.AddComponent<BoxCollider>();
    // The child gets its body before the parent does; swapping these blocks would lose the order
    // this test is about. Both fall about 1.26 units, and a child moved twice would show about
    // double.
    Body(child, 1);
    parent.AddComponent<BoxCollider>();
    Body(parent, 1);
    Frames(32);
    const float fallen = 5 - parent.transform().position().y;
    EXPECT_GT(fallen, 1.0f);
    EXPECT_NEAR(5 - child.transform().position().y, fallen, 1e-4f);
    EXPECT_NEAR(child.transform().position().x, 2, 1e-4f);
}

TEST_F(PhysicsLifecycleTest, HingeToAConnectedBodyDrivesTheRelativeSpeed) {
    GameObject& axle = Object("Axle", {0, 0, 0});
    axle.AddComponent<SphereCollider>().SetRadius(0.1f);
    Rigidbody& axleBody = Body(axle, 1, false);
    // A kinematic axle doesn't yield to the motor's reaction, so the relative speed is the wheel's
    // own.
    axleBody.SetKinematic(true);
    GameObject& wheel = Object("Wheel", {0, 0, 0});
    wheel.AddComponent<BoxCollider>().SetSize({1, 0.1f, 1});
    Body(wheel, 1, false);
    HingeJoint& h = wheel.AddComponent<HingeJoint>();
    h.SetConnectedBody(&axleBody);
    h.SetAxis({0, 1, 0});
    h.SetUseMotor(true);
    h.SetMotor({120, 20});
    Frames(64);
    EXPECT_NEAR(h.velocity(), 120, 1.0f);
    // The axle spins the wheel's frame along: turning it by hand keeps the wheel on it.
    axle.transform().SetPosition({1, 0, 0});
    // The wheel is not moved directly; the joint has to pull it 1 unit along x within these
    // frames.
    Frames(16);
    ExpectNear(wheel.transform().position(), {1, 0, 0}, 0.05f);
    world.Destroy(axle);
    Frames(2);  // the joint falls back to the world without a crash
    EXPECT_TRUE(h.useMotor());
}

}  // namespace
}  // namespace wb::test
