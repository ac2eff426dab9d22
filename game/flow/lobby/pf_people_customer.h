#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/flow/lobby/descriptor_element.h"
#include "game/flow/lobby/people_animator.h"
#include "game/frame/object_pool.h"

namespace wb {

// A pooled customer of the lobby queue. Its body is the person model of its
// type, built as a child when the type is set (and on its first frame); a
// type below 0 has no body. Given back to the pool it loses its body.
class PfPeopleCustomer final : public Component, public IObjectPool {
    WB_COMPONENT(PfPeopleCustomer)

    using PeopleType = DescriptorElement::PeopleType;

    void Fields(FieldVisitor& v) override { v("_peopleType", _peopleType); }

    PeopleType peopleType() const { return _peopleType; }
    // Destroys the current body and builds the one of the new type.
    void SetPeopleType(PeopleType type);

    // The body's animator; nullptr without a body or when the model has none.
    PeopleAnimator* AnimatePeople() const { return _animator.get(); }
    // The body (the person model instance); nullptr without one.
    GameObject* people() const { return _objPeople.get(); }

    // Shows or hides the body.
    void ShowCustomer(bool show);

    void ObjectPopuped() override {}
    void ObjectReturned() override { SetPeopleType(PeopleType::RandomPeople); }
    bool IsObjectUsing() override { return false; }

protected:
    void OnStart() override;

private:
    void _RebuildPeople();

    PeopleType _peopleType = PeopleType::None;
    Ref<GameObject> _objPeople;
    Ref<PeopleAnimator> _animator;
};

}  // namespace wb
