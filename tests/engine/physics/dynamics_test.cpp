/*
 * Checks how bodies move: forces, gravity, drag, frozen axes, centre of mass, kinematic pushing,
 * hinges and the fixed step rate. Each test sets up bodies, ticks a known number of 1/64 s frames
 * and compares the result with a value worked out by hand. Many tests run one frame before
 * applying a push or velocity, so that the body is already simulated when the measured step
 * begins. Tests that loop over cases destroy their object and tick once more before building the
 * next one at the same place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/hinge_joint.h"
#include "engine/render/mesh_primitives.h"
#include "physics_fixture.h"

namespace wb::test {
namespace {

class DynamicsTest : public PhysicsTest {
protected:
    // A unit box without gravity or angular drag, so its motion comes from what the test applies.
    // Tests that want gravity or linear drag switch them on afterwards.
    Rigidbody& FreeBox(const std::string& name, const vec3& at, float mass) {
        GameObject& o = Object(name, at);
        o.AddComponent<BoxCollider>();
        Rigidbody& r = Body(o, mass, false);
        r.SetAngularDrag(0);
        return r;
    }
};

TEST_F(DynamicsTest, ForceModesGiveTheExpectedVelocity) {
    struct Case {
        ForceMode mode;
        float mass;
        vec3 push;
        vec3 velocity;  // after one step of 1/64 s
    };
    // Mass divides Impulse and Force but not the other two: 6 / 2 = 3 and 128 * (1/64) / 2 = 1,
    // while 64 * (1/64) = 1 whatever the mass.
    const Case cases[] = {
        {ForceMode::Impulse, 2, {6, 0, 0}, {3, 0, 0}},  // p = m v
        {ForceMode::Impulse, 0.5f, {0, 1, -2}, {0, 2, -4}},
        {ForceMode::VelocityChange, 4, {1, 2, 3}, {1, 2, 3}},
        {ForceMode::Force, 2, {128, 0, 0}, {1, 0, 0}},        // F dt / m
        {ForceMode::Acceleration, 5, {64, 0, 0}, {1, 0, 0}},  // a dt
    };
    for (const Case& c : cases) {
        Rigidbody& r = FreeBox("B", {0, 0, 0}, c.mass);
        Frames(1);  // in the simulation
        r.AddForce(c.push, c.mode);
        Frames(1);
        ExpectNear(r.velocity(), c.velocity, 1e-4f);
        Frames(1);  // forces last one step; impulses once
        ExpectNear(r.velocity(), c.velocity, 1e-4f);
        // The next box starts at the same spot, so this one has to be gone or the two would
        // overlap and push each other.
        world.Destroy(r.gameObject());
        Frames(1);
    }
}

TEST_F(DynamicsTest, ImpulseBeforeTheBodyIsSimulatedIsKept) {
    GameObject& o = Object("Late", {0, 0, 0});
    o.SetActive(false);
    Rigidbody& r = Body(o, 2, false);
    // The object is inactive here, so the impulse has to wait on the component. Once active, 4 / 2
    // = 2 units per second already moves the body in its first step, by 2/64.
    r.AddForce({4, 0, 0}, ForceMode::Impulse);
    o.SetActive(true);
    Frames(1);
    ExpectNear(r.velocity(), {2, 0, 0}, 1e-5f);
    ExpectNear(o.transform().position(), {2 * kStep, 0, 0}, 1e-5f);
}

TEST_F(DynamicsTest, GravityAndDrag) {
    Rigidbody& r = FreeBox("Falling", {0, 10, 0}, 1);
    r.SetUseGravity(true);
    Frames(64);
    // 64 steps of 1/64 s make one second, so the speed equals gravity. The position sum gives a
    // fall of about 4.98, where the continuous formula would give 4.905; the tolerance tells them
    // apart.
    EXPECT_NEAR(r.velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler: sum of v after each step.
    EXPECT_NEAR(r.transform().position().y, 10 - 9.81f * kStep * kStep * 64 * 65 / 2, 1e-3f);

    Rigidbody& d = FreeBox("Dragged", {5, 0, 0}, 1);
    d.SetDrag(2);
    Frames(1);
    d.SetVelocity({1, 0, 0});
    Frames(1);
    // Drag divides the speed: 1 / (1 + 2/64) = 0.9697. Multiplying by 1 - 2/64 would give 0.9688,
    // which is outside the tolerance.
    EXPECT_NEAR(d.velocity().x, 1 / (1 + 2 * kStep), 1e-4f);
}

TEST_F(DynamicsTest, FrozenAxesDoNotMove) {
    Rigidbody& r = FreeBox("B", {0, 0, 0}, 1);
    r.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    Frames(1);
    r.AddForce({5, 5, 0}, ForceMode::VelocityChange);
    r.AddTorque({0, 0, 10}, ForceMode::VelocityChange);
    // The free y axis shows that the push arrived: 5 * 10/64 is about 0.78, above the 0.5 asked
    // for below.
    Frames(10);
    EXPECT_NEAR(r.transform().position().x, 0, 1e-6f);
    EXPECT_GT(r.transform().position().y, 0.5f);
    EXPECT_NEAR(glm::length(r.angularVelocity()), 0, 1e-6f);
}

TEST_F(DynamicsTest, PointVelocityOfASpinningBody) {
    Rigidbody& r = FreeBox("Spinner", {1, 0, 0}, 1);
    Frames(1);
    // No frame follows the two setters, so the point velocity must come from the values just set.
    r.SetVelocity({0, 0, 1});
    r.SetAngularVelocity({0, 2, 0});
    // v + w x (p - c): at one unit along +x, w x r = (0, 2, 0) x (1, 0, 0) = (0, 0, -2).
    ExpectNear(r.GetPointVelocity({2, 0, 0}), {0, 0, -1}, 1e-5f);
    ExpectNear(r.worldCenterOfMass(), {1, 0, 0}, 1e-5f);
}

TEST_F(DynamicsTest, CentreOfMassFollowsTheColliders) {
    GameObject& o = Object("Lopsided", {0, 0, 0});
    BoxCollider& a = o.AddComponent<BoxCollider>();
    a.SetCenter({-1, 0, 0});
    BoxCollider& b = o.AddComponent<BoxCollider>();
    b.SetCenter({2, 0, 0});
    b.SetSize({2, 1, 1});  // twice the volume
    Rigidbody& r = Body(o, 3, false);
    Frames(1);
    // (1 * -1 + 2 * 2) / 3 = 1
    ExpectNear(r.centerOfMass(), {1, 0, 0}, 1e-4f);
    ExpectNear(o.transform().position(), {0, 0, 0}, 1e-5f);  // the object does not jump
}

// The pusher is moved only through its transform, 2/64 per frame. The engine has to turn that into
// a velocity of 2 for the contact to shove the crate along. Both boxes are 1 wide, so their
// centres stay at least 1 apart, less a small overlap, once they touch.
TEST_F(DynamicsTest, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    GameObject& pusher = Object("Pusher", {0, 0, 0});
    pusher.AddComponent<BoxCollider>();
    Rigidbody& k = Body(pusher, 1, false);
    k.SetKinematic(true);
    Rigidbody& crate = FreeBox("Crate", {1.5f, 0, 0}, 1);
    Frames(2);
    for (int i = 0; i < 64; ++i) {
        pusher.transform().SetPosition({i * (2.0f / 64), 0, 0});  // 2 units per second
        Frames(1);
    }
    const float pusherX = pusher.transform().position().x;
    const float crateX = crate.transform().position().x;
    // The last index is 63, so the pusher ends at 1.96875, not 2.
    EXPECT_NEAR(pusherX, 63 * (2.0f / 64), 1e-5f);
    EXPECT_GT(crateX, 1.5f + 0.4f);
    EXPECT_GE(crateX - pusherX, 1.0f - 0.05f);  // pushed ahead, not passed through
    EXPECT_GT(crate.velocity().x, 0.5f);
    ExpectNear(k.velocity(), {2, 0, 0}, 1e-3f);  // the kinematic body knows how it moves
}

TEST_F(DynamicsTest, TeleportingADynamicBodyKeepsItsVelocity) {
    Rigidbody& r = FreeBox("B", {0, 0, 0}, 1);
    Frames(1);
    r.SetVelocity({1, 0, 0});
    Frames(1);
    // Writing the transform between frames moves the body without giving it a speed for the jump:
    // the next step adds only 1/64 to the 10.
    r.transform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_NEAR(r.transform().position().x, 10 + kStep, 1e-5f);
    ExpectNear(r.velocity(), {1, 0, 0}, 1e-5f);
}

TEST_F(DynamicsTest, HingeMotorSettlesAtItsTargetSpeed) {
    struct Case {
        vec3 axis;
        float target;
    };
    const Case cases[] = {{{0, 1, 0}, 90}, {{1, 0, 0}, -180}, {{0, 0, 1}, 300}};
    for (const Case& c : cases) {
        GameObject& wheel = Object("Wheel", {0, 3, 0});
        wheel.AddComponent<BoxCollider>().SetSize({1, 0.2f, 1});
        Rigidbody& r = Body(wheel, 2, true);  // gravity: the hinge holds it up
        HingeJoint& h = wheel.AddComponent<HingeJoint>();
        h.SetAxis(c.axis);
        h.SetUseMotor(true);
        h.SetMotor({c.target, 100});
        Frames(128);
        // Motor targets and h.velocity() are in degrees per second, while the body's angular
        // velocity is in radians: 90 becomes about 1.571. The signs in the cases also pin down the
        // direction of turning.
        const float expected = glm::radians(c.target);
        EXPECT_NEAR(glm::dot(r.angularVelocity(), c.axis), expected, 0.02f) << c.target;
        EXPECT_NEAR(h.velocity(), c.target, 1.0f);
        ExpectNear(wheel.transform().position(), {0, 3, 0}, 0.01f);
        // Switched off, with no drag to stop it, it goes on turning freely.
        h.SetUseMotor(false);
        Frames(8);
        EXPECT_NEAR(glm::dot(r.angularVelocity(), c.axis), expected, 0.05f);
        world.Destroy(wheel);
        Frames(1);
    }
}

TEST_F(DynamicsTest, WeakMotorAcceleratesSlowly) {
    GameObject& wheel = Object("Wheel", {0, 0, 0});
    wheel.AddComponent<SphereCollider>();
    Rigidbody& r = Body(wheel, 1, false);
    r.SetAngularDrag(0);
    HingeJoint& h = wheel.AddComponent<HingeJoint>();
    h.SetAxis({0, 1, 0});
    h.SetUseMotor(true);
    // The sphere's inertia is 2/5 * 1 * 0.5 * 0.5 = 0.1. After one second it turns at 0.1 rad/s,
    // far below the target of about 6.28, so the motor's force limit decides the result.
    h.SetMotor({360, 0.01f});  // torque 0.01 against inertia 0.1: 0.1 rad/s^2
    Frames(64);
    EXPECT_NEAR(r.angularVelocity().y, 0.1f, 0.01f);
}

TEST_F(DynamicsTest, HingeLimitsStopTheTurn) {
    GameObject& door = Object("Door", {0, 0, 0});
    door.AddComponent<BoxCollider>().SetSize({1, 2, 0.1f});
    Body(door, 1, false);
    HingeJoint& h = door.AddComponent<HingeJoint>();
    h.SetAnchor({-0.5f, 0, 0});
    h.SetAxis({0, 1, 0});
    h.SetUseMotor(true);
    h.SetMotor({90, 50});
    h.SetUseLimits(true);
    h.SetLimits({-30, 30});
    // Two seconds at 90 degrees per second would reach 180, so only the limit can hold the door
    // near 30.
    Frames(128);
    EXPECT_NEAR(h.angle(), 30, 2.0f);  // turning the way the motor drives
    // The anchor edge stays put.
    ExpectNear(door.transform().TransformPoint({-0.5f, 0, 0}), {-0.5f, 0, 0}, 0.01f);
}

TEST_F(DynamicsTest, ConvexPieceFallsOntoTheFloorAndRests) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject& piece = Object("Piece", {0, 3, 0});
    MeshCollider& m = piece.AddComponent<MeshCollider>();
    m.SetSharedMesh(std::make_shared<Mesh>(MakeBox(vec3(1))));
    m.SetConvex(true);
    Body(piece, 1);
    // The mesh falls 2 units in about 0.64 s and has the rest of the 3 s to settle with its centre
    // at 0.5 + 0.5 = 1.
    Frames(192);
    EXPECT_NEAR(piece.transform().position().y, 1.0f, 0.02f);
}

TEST_F(DynamicsTest, TimeScaleZeroStopsTheSteps) {
    Rigidbody& r = FreeBox("B", {0, 0, 0}, 1);
    Frames(1);
    r.SetVelocity({1, 0, 0});
    world.SetTimeScale(0);
    Frames(10);
    EXPECT_NEAR(r.transform().position().x, 0, 1e-6f);
    world.SetTimeScale(1);
    // Exactly one step's travel shows that the ten paused frames left no backlog of steps to catch
    // up on.
    Frames(1);
    EXPECT_NEAR(r.transform().position().x, kStep, 1e-6f);
}

TEST_F(DynamicsTest, StepsFollowTheFixedRate) {
    world.time().fixedDeltaTime = 1.0f / 50;
    Rigidbody& r = FreeBox("B", {0, 0, 0}, 1);
    r.SetVelocity({1, 0, 0});
    // A step of 0.02 s is longer than a frame of about 0.0156 s, so some frames run no step at
    // all.
    Frames(64);  // one second of frames: 50 steps
    EXPECT_NEAR(r.transform().position().x, 50 * (1.0f / 50), 1e-4f);
}

}  // namespace
}  // namespace wb::test
