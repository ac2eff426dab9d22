#pragma once

#include "engine/core/component.h"

namespace wb {

// The standalone turned piece that the woodturning job hands on to later jobs.
class PfObjectWoodturned final : public Component {
    WB_COMPONENT(PfObjectWoodturned)

    // Whether the piece's mesh is solid enough to score and paint: fewer
    // than two of its local box extents are kMinimumExtent or less. A
    // missing or empty mesh is not.
    bool HasValidMesh() const;

    // Makes the piece paintable (its own material copies with a paint layer
    // each, a mesh collider when it has none) and tags it so the
    // move-on-surface handler finds it. A piece already paintable is left as
    // it is; a piece that cannot be painted is left untouched (false).
    bool SetPaintableWithAnyColor();

    static constexpr float kMinimumExtent = 0.02f;
};

}  // namespace wb
