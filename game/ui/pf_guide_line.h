#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace wb {

// The saw's cut guide: a flat strip the saw job places along the cut.
class PfGuideLine final : public Component {
    WB_COMPONENT(PfGuideLine)

    void Fields(FieldVisitor& v) override { v("_spriteRenderer", _spriteRenderer); }

    // Taken from the pool: back to its parent's origin, unturned, at scale one.
    void Initialize();
    SpriteRenderer* spriteRenderer() const { return _spriteRenderer.get(); }

private:
    Ref<SpriteRenderer> _spriteRenderer;
};

}  // namespace wb
