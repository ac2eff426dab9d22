#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace wb {

// Marks the object a direction swipe has to begin on: the first collider hit
// under the press must be on this object.
class TouchObjectForDrag final : public Component {
    WB_COMPONENT(TouchObjectForDrag)

    void Fields(FieldVisitor& v) override { v("_centerPosition", _centerPosition); }

    // Where a hint or a bot begins the swipe: the centre marker, or the object itself.
    vec3 GetObjectCenterPosition() const {
        if (const Transform* centre = _centerPosition.get()) return centre->position();
        return transform().position();
    }

private:
    Ref<Transform> _centerPosition;
};

}  // namespace wb
