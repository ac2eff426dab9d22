#pragma once

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace wb {

// Turns its object at a steady rate; the sample scene uses it to show the
// frame loop running.
class SampleSpinner final : public Component {
    WB_COMPONENT(SampleSpinner)
    vec3 degreesPerSecond{0, 90, 0};

    void Fields(FieldVisitor& v) override { v("degreesPerSecond", degreesPerSecond); }

protected:
    void OnUpdate() override { transform().Rotate(degreesPerSecond * world().time().deltaTime); }
};

}  // namespace wb
