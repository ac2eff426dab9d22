#pragma once

#include "engine/physics/physics_types.h"

namespace wb {

// Implemented by any component that wants to hear about contacts: the
// physics service calls every component on a touching collider's object,
// and on its rigidbody's object when that is another one, after each fixed
// step. Enter comes once when a pair starts touching, Stay on every later
// step while it does, Exit once on the first step it no longer does (or when
// one side was switched off or destroyed; a side that is gone hears nothing
// and, for triggers, is not reported to the other side).
//
// Triggers: a pair with at least one trigger collider and at least one
// rigidbody (kinematic or not) between them. Collisions: two solid
// colliders, at least one on a non-kinematic body. As in the original
// engine, disabled components hear contacts too.
//
// Callbacks may destroy objects, switch colliders or cast rays; the events
// of the current step were collected before the first call.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
};

}  // namespace wb
