#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace wb {

class Animator;

// Drives a hand model's grab pose: every frame it writes its grab value into
// the float parameter "isGrab" of the animator on its own object.
class PfToolHandController final : public Component {
    WB_COMPONENT(PfToolHandController)

    // 3 while grabbing, else 0; the hand template's animation reads it.
    void SetHandGrab(bool bGrab) { _isGrab = bGrab ? 3.0f : 0.0f; }
    float IsGrab() const { return _isGrab; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<Animator> _animator;
    float _isGrab = 0;
};

}  // namespace wb
