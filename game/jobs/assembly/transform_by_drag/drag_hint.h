#pragma once

#include "engine/core/math.h"

namespace wb {

class PfToolTransformByDrag;
class World;

// The drag jobs' hint: a touch that moves along the tool's swipe on screen,
// from its start marker, or from the touch object's centre by the same
// screen vector when `fromTouchObject` and the swipe needs one. Nothing
// without a tool, a camera or a hint in the pool.
void ShowDragHint(World& world, const PfToolTransformByDrag* tool, bool fromTouchObject);

}  // namespace wb
