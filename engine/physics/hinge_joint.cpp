/*
 * Hands the joint to the physics service while it is enabled and reads its angle and turning speed
 * back from the Bullet constraint.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/physics/internal/simulation.h"
#include "engine/physics/physics_world.h"

namespace wb {

using physics_detail::ToGlm;

void HingeJoint::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Add(*this);
}

void HingeJoint::OnDisable() {
    if (_proxy) _proxy->sim->Remove(*this);
}

void HingeJoint::OnDestroy() {
    if (_proxy) _proxy->sim->Remove(*this);
}

float HingeJoint::angle() const {
    if (!_proxy || !_proxy->constraint) return 0.0f;
    return glm::degrees(static_cast<float>(_proxy->constraint->getHingeAngle()));
}

float HingeJoint::velocity() const {
    if (!_proxy || !_proxy->constraint) return 0.0f;
    const btHingeConstraint& c = *_proxy->constraint;
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    // Bullet turns a hinge about the z axis of its frame, hence column 2; it is taken to world
    // space because the angular velocities are given there.
    const btVector3 axis = a.getWorldTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
    const btScalar w = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
    return glm::degrees(static_cast<float>(w));
}

}  // namespace wb
