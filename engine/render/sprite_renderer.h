#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace wb {

// A flat picture in the object's xy plane (markers, guide lines), seen from
// both sides and blended by its alpha. `size` is in the object's units; the
// pivot (0..1 across the picture) sits at the object's origin.
class SpriteRenderer final : public Component {
    WB_COMPONENT(SpriteRenderer)

    void Fields(FieldVisitor& v) override {
        v("sprite", sprite);
        v("color", color);
        v("size", size);
        v("pivot", pivot);
        v("flipX", flipX);
        v("flipY", flipY);
    }

    std::shared_ptr<Texture> sprite;  // none: a plain rectangle of the colour
    Color color = Color::White();
    vec2 size{1.0f, 1.0f};
    vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
};

}  // namespace wb
