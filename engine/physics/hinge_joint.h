#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/physics/physics_types.h"

namespace wb {

class Rigidbody;

namespace physics_detail {
class Simulation;
struct JointProxy;
}  // namespace physics_detail

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second about the axis
    float force = 0.0f;           // the most torque the motor may apply
    template <class V>
    void Fields(V& v) {
        v("targetVelocity", targetVelocity);
        v("force", force);
    }
};

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

// Lets the Rigidbody on its object turn only about one axis through an
// anchor, relative to the connected body or, without one, to the world.
// Angles and speeds follow the right-hand rule about the axis as it points
// in the world. Needs a Rigidbody on the same object; without one it does
// nothing. Changing the anchor, axis or connected body rebuilds the joint
// (its zero angle is then the pose at that moment); motor and limit changes
// apply in place.
class HingeJoint final : public Component {
    WB_COMPONENT(HingeJoint)

    void Fields(FieldVisitor& v) override {
        v("connectedBody", _connectedBody);
        v("anchor", _anchor);
        v("axis", _axis);
        v("autoConfigureConnectedAnchor", _autoConfigureConnectedAnchor);
        v("connectedAnchor", _connectedAnchor);
        v("useMotor", _useMotor);
        v("motor", _motor);
        v("useLimits", _useLimits);
        v("limits", _limits);
        v("enableCollision", _enableCollision);
    }

    Rigidbody* connectedBody() const { return _connectedBody.get(); }
    void SetConnectedBody(Rigidbody* body) { _connectedBody = Ref<Rigidbody>(body); }
    // In the object's local space.
    const vec3& anchor() const { return _anchor; }
    void SetAnchor(const vec3& a) { _anchor = a; }
    const vec3& axis() const { return _axis; }
    void SetAxis(const vec3& a) { _axis = a; }
    // When set, the connected anchor is wherever the anchor lies when the
    // joint is built; otherwise connectedAnchor, in the connected body's
    // local space (or in world space without a connected body).
    bool autoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool a) { _autoConfigureConnectedAnchor = a; }
    const vec3& connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(const vec3& a) { _connectedAnchor = a; }

    bool useMotor() const { return _useMotor; }
    void SetUseMotor(bool use) { _useMotor = use; }
    const JointMotor& motor() const { return _motor; }
    void SetMotor(const JointMotor& m) { _motor = m; }
    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool use) { _useLimits = use; }
    const JointLimits& limits() const { return _limits; }
    void SetLimits(const JointLimits& l) { _limits = l; }
    // Whether the two joined bodies collide with each other.
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool e) { _enableCollision = e; }

    // Degrees from the pose at which the joint was built; 0 while not built.
    float angle() const;
    // Degrees per second of this body relative to the connected one about the axis.
    float velocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class physics_detail::Simulation;

    physics_detail::JointProxy* _proxy = nullptr;  // owned by the physics service while registered
    Ref<Rigidbody> _connectedBody;
    vec3 _anchor{0.0f};
    vec3 _axis{1.0f, 0.0f, 0.0f};
    bool _autoConfigureConnectedAnchor = true;
    vec3 _connectedAnchor{0.0f};
    bool _useMotor = false;
    JointMotor _motor;
    bool _useLimits = false;
    JointLimits _limits;
    bool _enableCollision = false;
};

}  // namespace wb
