#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/physics/physics_types.h"

namespace wb {

namespace physics_detail {
class Simulation;
struct BodyProxy;
}  // namespace physics_detail

// Makes its object (with every solid collider on it and on descendants that
// have no body of their own) a moving body. The physics step writes the
// body's pose into the transform; moving the transform by hand teleports a
// dynamic body (keeping its velocity) and drives a kinematic one, which then
// pushes dynamic bodies it meets. The centre of mass and inertia come from
// the colliders (volume weighted); a body without colliders has its centre
// at the object's origin and the inertia of a unit sphere of its mass.
//
// Velocities, forces and impulses are in world space; angular values are
// radians per second. Calls made while the object is inactive are kept and
// take effect when it becomes active.
class Rigidbody final : public Component {
    WB_COMPONENT(Rigidbody)

    void Fields(FieldVisitor& v) override {
        v("mass", _mass);
        v("drag", _drag);
        v("angularDrag", _angularDrag);
        v("useGravity", _useGravity);
        v("isKinematic", _isKinematic);
        v("constraints", _constraints);
    }

    // ---- settings ----
    float mass() const { return _mass; }
    // Clamped to at least 1e-7.
    void SetMass(float mass);
    // Linear damping: velocity shrinks by 1 / (1 + drag * dt) per step.
    float drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    bool isKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic) { _isKinematic = kinematic; }
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints c) { _constraints = c; }

    // ---- motion ----
    vec3 velocity() const;
    void SetVelocity(const vec3& v);
    vec3 angularVelocity() const;
    void SetAngularVelocity(const vec3& w);
    // Velocity of the body's material at a world point.
    vec3 GetPointVelocity(const vec3& worldPoint) const;
    vec3 worldCenterOfMass() const;
    // In the object's local (unscaled) frame.
    vec3 centerOfMass() const;

    // Forces are spread over the next step; impulses and velocity changes
    // act at once. Ignored by kinematic bodies.
    void AddForce(const vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const vec3& force, const vec3& worldPoint, ForceMode mode = ForceMode::Force);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::Simulation;

    // Kept while the body is not in a physics service.
    struct Pending {
        vec3 velocity{0.0f};
        vec3 angularVelocity{0.0f};
        vec3 force{0.0f};  // world, through the centre of mass
        vec3 torque{0.0f};
        vec3 impulse{0.0f};  // linear momentum change
        vec3 angularImpulse{0.0f};
        vec3 acceleration{0.0f};
        vec3 angularAcceleration{0.0f};
    };

    physics_detail::BodyProxy* _proxy = nullptr;  // owned by the physics service while registered
    Pending _pending;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
};

}  // namespace wb
