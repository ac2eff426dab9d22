/*
 * Runs a started tutorial's own step each frame, then hides the object on a touch if set to, and
 * stops and resumes game time around its visibility.
 */
#include "game/ui/tutorial_base.h"

#include "engine/core/world.h"
#include "engine/input/pointer.h"

namespace wb {

bool TutorialBase::_TouchedThisFrame() const {
    const auto* pointer = world().GetService<Pointer>();
    return pointer && pointer->pressedThisFrame();
}

float TutorialBase::_UnscaledDeltaTime() const {
    return world().time().unscaledDeltaTime;
}

void TutorialBase::OnUpdate() {
    if (!_started) return;
    _MyUpdate();
    // The step may have destroyed or hidden this object already.
    if (isDestroying() || !gameObject().activeInHierarchy()) return;
    if (_destroyOnMouseTouch && _TouchedThisFrame()) gameObject().SetActive(false);
}

void TutorialBase::OnEnable() {
    if (_pauseTime) world().SetTimeScale(0);
}

void TutorialBase::OnDisable() {
    // Goes to 1, whatever the scale was before OnEnable.
    if (_pauseTime) world().SetTimeScale(1);
}

}  // namespace wb
