#pragma once

#include "engine/core/component.h"
#include "game/geometry/bounds_uv_mapper.h"

namespace wb {

// The cut-face texture mapper of an object that MyShatterTool splits. A
// split refuses to run without one, so every splittable template carries it.
class ShatterUvMapper final : public Component {
    WB_COMPONENT(ShatterUvMapper)

    const CutFaceUvMapper& mapper() const { return _mapper; }

private:
    BoundsUvMapper _mapper;
};

}  // namespace wb
