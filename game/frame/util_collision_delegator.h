#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace wb {

// Lets a collider stand in for the object that owns the behaviour (a nail's
// head, a needle's point): lookups through FindComponent go to the delegator.
class UtilCollisionDelegator final : public Component {
    WB_COMPONENT(UtilCollisionDelegator)

    void Fields(FieldVisitor& v) override { v("_delegator", _delegator); }

    GameObject* Delegator() const { return _delegator.get(); }

    // The C of o's delegator when o carries a delegator, else the C of o.
    // A delegator that is unset or destroyed gives nullptr.
    template <class C>
    static C* FindComponent(const GameObject& o) {
        if (const auto* delegator = o.GetComponent<UtilCollisionDelegator>()) {
            GameObject* target = delegator->Delegator();
            return target ? target->GetComponent<C>() : nullptr;
        }
        return o.GetComponent<C>();
    }

private:
    Ref<GameObject> _delegator;
};

}  // namespace wb
