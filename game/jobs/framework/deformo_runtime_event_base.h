#pragma once

#include "engine/core/component.h"

namespace wb {

// A relay through which a job's progress (0 to 1) reaches a run-time mesh
// deformation. Jobs tell every relay on their own object; the relays of the
// deformation kinds derive from this one, which does nothing.
class DeformoRuntimeEventBase : public Component {
    WB_COMPONENT(DeformoRuntimeEventBase)

    virtual void OnDeformoPercentageChanged(float percentage) {}
};

}  // namespace wb
