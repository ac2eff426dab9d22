#include "game/flow/lobby/people_animator.h"

#include "game/archive/random_generator.h"

namespace wb {

void PeopleAnimator::OnCreate() {
    // The engine's animator moves no root, so there is no root motion to
    // switch off; the model stays where the customer puts it.
    _animator = Ref<Animator>(gameObject().GetComponentInChildren<Animator>(true));
}

Animator* PeopleAnimator::_Animator() {
    // Asked before its object was ever active (a body built while hidden).
    if (!_animator) _animator = Ref<Animator>(gameObject().GetComponentInChildren<Animator>(true));
    return _animator.get();
}

void PeopleAnimator::_BeginAnimIdle() {
    Animator* animator = _Animator();
    if (!animator) return;
    const auto count = static_cast<std::int32_t>(VAL_IDLE.size());
    const std::int32_t pick = RandomGenerator::Instance().GetRange(0, count);
    animator->SetFloat(_paramNameWalk, VAL_IDLE[static_cast<std::size_t>(pick)]);
}

void PeopleAnimator::_BeginAnimWalk() {
    if (Animator* animator = _Animator()) animator->SetFloat(_paramNameWalk, VAL_WORKING);
}

}  // namespace wb
