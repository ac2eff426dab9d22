#include "game/flow/lobby/pf_people_customer.h"

#include "engine/core/world.h"
#include "game/flow/lobby/util_instantiate.h"

namespace wb {

void PfPeopleCustomer::SetPeopleType(PeopleType type) {
    _peopleType = type;
    _RebuildPeople();
}

void PfPeopleCustomer::OnStart() {
    // A type given before the first frame already built its body.
    if (!_objPeople) _RebuildPeople();
}

void PfPeopleCustomer::_RebuildPeople() {
    if (GameObject* old = _objPeople.get()) {
        // Destruction waits for the end of the frame; until then the old body
        // must not show next to the new one.
        old->SetActive(false);
        world().Destroy(*old);
    }
    _objPeople.reset();
    _animator.reset();
    if (static_cast<std::int32_t>(_peopleType) < 0) return;
    GameObject* body = UtilInstantiate::CreatePeople(world(), _peopleType, &gameObject());
    if (!body) return;
    _objPeople = Ref<GameObject>(body);
    _animator = Ref<PeopleAnimator>(body->GetComponentInChildren<PeopleAnimator>(true));
}

void PfPeopleCustomer::ShowCustomer(bool show) {
    if (GameObject* body = _objPeople.get()) body->SetActive(show);
}

}  // namespace wb
