/*
 * Routes a body's motion calls to its Bullet body while the simulation holds it, and into _pending
 * while it does not. _proxy selects the path: it is null outside the simulation, and then
 * velocities are read and written locally and forces are summed by kind. OnEnable registers
 * through the world's PhysicsWorld, while OnDisable and OnDestroy leave through the proxy's
 * simulation. Anything non-zero given to a live body also wakes it.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/internal/simulation.h"
#include "engine/physics/physics_world.h"

namespace wb {

using physics_detail::ToBt;
using physics_detail::ToGlm;

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisions by _mass in AddForce finite when the input is zero or
    // negative.
    _mass = std::max(mass, 1e-7f);
}

void Rigidbody::OnEnable() {
    // In a world without a physics service _proxy stays null, so calls go on collecting in
    // _pending.
    if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->Add(*this);
}

void Rigidbody::OnDisable() {
    if (_proxy) _proxy->sim->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (_proxy) _proxy->sim->Remove(*this);
}

vec3 Rigidbody::velocity() const {
    return _proxy ? ToGlm(_proxy->body->getLinearVelocity()) : _pending.velocity;
}

void Rigidbody::SetVelocity(const vec3& v) {
    if (!_proxy) {
        _pending.velocity = v;
        return;
    }
    _proxy->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a new speed needs a wake to show. Setting zero
    // leaves a sleeping body asleep.
    if (v != vec3(0.0f)) _proxy->body->activate(true);
}

vec3 Rigidbody::angularVelocity() const {
    return _proxy ? ToGlm(_proxy->body->getAngularVelocity()) : _pending.angularVelocity;
}

void Rigidbody::SetAngularVelocity(const vec3& w) {
    if (!_proxy) {
        _pending.angularVelocity = w;
        return;
    }
    _proxy->body->setAngularVelocity(ToBt(w));
    if (w != vec3(0.0f)) _proxy->body->activate(true);
}

vec3 Rigidbody::centerOfMass() const {
    return _proxy ? ToGlm(_proxy->com.getOrigin()) : vec3(0.0f);
}

vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // Scale is left out on purpose: the centre is stored in the unscaled local frame, so only
    // rotation and position apply.
    return t.position() + t.rotation() * centerOfMass();
}

vec3 Rigidbody::GetPointVelocity(const vec3& worldPoint) const {
    // With a spin of (0,0,2) and a point 3 along x from the centre, the cross product adds (0,6,0)
    // to the linear velocity.
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::AddForce(const vec3& f, ForceMode mode) {
    if (_isKinematic) return;
    if (!_proxy) {
        switch (mode) {
            case ForceMode::Force:
                _pending.force += f;
                break;
            case ForceMode::Acceleration:
                _pending.acceleration += f;
                break;
            case ForceMode::Impulse:
                // Converted with the mass of this moment: an impulse of 6 on mass 2 adds 3, and a
                // later SetMass does not rescale it.
                _pending.velocity += f / _mass;
                break;
            case ForceMode::VelocityChange:
                _pending.velocity += f;
                break;
        }
        return;
    }
    btRigidBody& b = *_proxy->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides forces by the mass, so multiplying first leaves f as the
            // acceleration.
            b.applyCentralForce(ToBt(f * _mass));
            break;
        case ForceMode::Impulse:
            // setLinearVelocity does not apply the linear factor as applyCentralForce does, so it
            // is multiplied in here; an axis with factor 0 gains no speed.
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(f / _mass) * b.getLinearFactor());
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(f) * b.getLinearFactor());
            break;
    }
    if (f != vec3(0.0f)) b.activate(true);
}

void Rigidbody::AddRelativeForce(const vec3& localForce, ForceMode mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const vec3& t, ForceMode mode) {
    if (_isKinematic) return;
    if (!_proxy) {
        switch (mode) {
            case ForceMode::Force:
                _pending.torque += t;
                break;
            case ForceMode::Acceleration:
                _pending.angularAcceleration += t;
                break;
            case ForceMode::Impulse:
                // Kept apart from angularVelocity because turning it into a spin takes the
                // inertia, which AddTorque does not have here.
                _pending.angularImpulse += t;
                break;
            case ForceMode::VelocityChange:
                _pending.angularVelocity += t;
                break;
        }
        return;
    }
    btRigidBody& b = *_proxy->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(ToBt(t));
            break;
        case ForceMode::Acceleration:
            _proxy->pendingAngularAcceleration += t;
            break;  // needs the inertia, at the sync
        case ForceMode::Impulse:
            b.applyTorqueImpulse(ToBt(t));
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(t) * b.getAngularFactor());
            break;
    }
    if (t != vec3(0.0f)) b.activate(true);
}

void Rigidbody::AddForceAtPosition(const vec3& force, const vec3& worldPoint, ForceMode mode) {
    if (_isKinematic) return;
    AddForce(force, mode);
    // A force of (0,10,0) applied 2 along x from the centre gives a torque of (0,0,20).
    AddTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::WakeUp() {
    if (_proxy) _proxy->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!_proxy || _isKinematic) return;
    // Clear the speeds before sleeping, or the body would carry on with them once woken.
    _proxy->body->setLinearVelocity(btVector3(0, 0, 0));
    _proxy->body->setAngularVelocity(btVector3(0, 0, 0));
    _proxy->body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    return _proxy && _proxy->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace wb
