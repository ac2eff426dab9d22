#pragma once

#include "engine/core/component.h"

namespace wb {

// A piece of furniture of a level: the broken piece a customer brings, the
// finished object, or a part a job works on. Jobs show and hide it around
// their work.
class PfFurnitureBase : public Component {
    WB_COMPONENT(PfFurnitureBase)
};

}  // namespace wb
