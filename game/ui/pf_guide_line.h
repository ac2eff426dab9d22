#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

// The saw's cut guide: a strip the saw job places along the cut.
class PfGuideLine final : public Component {
    WB_COMPONENT(PfGuideLine)

    void Fields(FieldVisitor& v) override { v("_spriteRenderer", _spriteRenderer); }

    // Taken from the pool: back to its parent's origin, unturned, at scale one.
    void Initialize();
    MeshRenderer* spriteRenderer() const { return _spriteRenderer.get(); }

private:
    Ref<MeshRenderer> _spriteRenderer;
};

}  // namespace wb
