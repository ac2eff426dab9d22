/*
 * Reads one animator float per update and writes 1 or 0 for each band; the half-open ranges keep
 * adjoining bands from overlapping at their shared edge.
 */
#include "game/flow/lobby/animator_parameter_bands.h"

namespace wb {

void AnimatorParameterBands::OnCreate() {
    if (!_animator) _animator = Ref<Animator>(gameObject().GetComponent<Animator>());
}

void AnimatorParameterBands::Apply() {
    Animator* animator = _animator.get();
    if (!animator) return;
    const float value = animator->GetFloat(_source);
    for (const Band& band : _bands)
        animator->SetFloat(band.parameter, value >= band.min && value < band.max ? 1.0f : 0.0f);
}

}  // namespace wb
