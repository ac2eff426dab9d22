/*
 * Passes physics contact events on to std::function members, one each for enter and stay of
 * triggers and of collisions. The class overrides no Fields, so the owner assigns the callbacks
 * from code.
 */
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"

namespace wb {

// Forwards the contacts of its object to callbacks the owner installs; a
// callback left empty is skipped.
class UtilCollisionDetector final : public Component, public ContactListener {
    WB_COMPONENT(UtilCollisionDetector)

    std::function<void(Collider& other)> OnEventTriggerEnter;
    std::function<void(Collider& other)> OnEventTriggerStay;
    std::function<void(const Collision& collision)> OnEventCollisionEnter;
    std::function<void(const Collision& collision)> OnEventCollisionStay;

    void OnTriggerEnter(Collider& other) override {
        // Calling an empty std::function throws std::bad_function_call, hence the test here and in
        // the three handlers below.
        if (OnEventTriggerEnter) OnEventTriggerEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        if (OnEventTriggerStay) OnEventTriggerStay(other);
    }
    void OnCollisionEnter(const Collision& collision) override {
        if (OnEventCollisionEnter) OnEventCollisionEnter(collision);
    }
    void OnCollisionStay(const Collision& collision) override {
        if (OnEventCollisionStay) OnEventCollisionStay(collision);
    }
};

}  // namespace wb
