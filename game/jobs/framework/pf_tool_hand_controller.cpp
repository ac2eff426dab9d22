/*
 * Looks the animator up once at the start and hands it the grab value every frame; without an
 * animator nothing happens.
 */
#include "game/jobs/framework/pf_tool_hand_controller.h"

#include "engine/anim/animator.h"

namespace wb {

void PfToolHandController::OnStart() {
    _animator = Ref<Animator>(gameObject().GetComponent<Animator>());
}

void PfToolHandController::OnUpdate() {
    if (Animator* animator = _animator.get()) animator->SetFloat("isGrab", _isGrab);
}

}  // namespace wb
