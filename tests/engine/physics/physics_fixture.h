/*
 * Provides the shared test world, helpers that build objects in it and a vector comparison. Ticks
 * and physics steps have the same length, so a test can count frames as steps. The helpers return
 * references to objects that live in the world.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace wb::test {

// A power of two, so a float holds it exactly and summed frames don't drift from the step.
inline constexpr float kStep = 1.0f / 64.0f;

// A world with physics stepping once per frame of 1/64 s.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.time().fixedDeltaTime = kStep; }

    GameObject& Object(const std::string& name, const vec3& position = vec3(0.0f),
                       GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        // Set after parenting, as a world position.
        o.transform().SetPosition(position);
        return o;
    }
    BoxCollider& Box(const std::string& name, const vec3& position, const vec3& size = vec3(1.0f)) {
        BoxCollider& b = Object(name, position).AddComponent<BoxCollider>();
        b.SetSize(size);
        return b;
    }
    Rigidbody& Body(GameObject& o, float mass = 1.0f, bool gravity = true) {
        Rigidbody& r = o.AddComponent<Rigidbody>();
        r.SetMass(mass);
        r.SetUseGravity(gravity);
        return r;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kStep);
    }

    World world;
    // Declared after world, which its initializer uses.
    PhysicsWorld& physics = world.AddService<PhysicsWorld>(world);
};

inline void ExpectNear(const vec3& a, const vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace wb::test
