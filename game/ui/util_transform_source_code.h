#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace wb {

// Turns its object to face a target, at most two radians a second, until
// its forward axis is within a degree of the target.
class UtilTransformSourceCode final : public Component {
    WB_COMPONENT(UtilTransformSourceCode)

    void TurnToLookAtTarget(Transform* target);
    bool isTurning() const { return static_cast<bool>(_turning); }

private:
    Sequence _Turn(Ref<Transform> target);

    SequenceHandle _turning;
};

}  // namespace wb
