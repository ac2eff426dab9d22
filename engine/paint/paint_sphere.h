#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/paint/paint_brush.h"

namespace wb {

// The sphere brush of a tool template: its settings and one call that
// stamps it at a world point into every paintable within reach.
class PaintSphere final : public Component {
    WB_COMPONENT(PaintSphere)

    void Fields(FieldVisitor& v) override;

    const PaintBrush& Brush() const { return _brush; }
    void SetColor(const Color& color) { _brush.color = color; }
    void SetRadius(float radius) { _brush.radius = radius; }

    // One stamp centred on the point. A sphere looks the same from every
    // side, so the rotation (into the surface) changes nothing; the preview,
    // priority and seed are taken for callers that pass them and change
    // nothing either. Returns the textures changed.
    int HandleHit(const vec3& point, const quat& rotation, bool preview = false, std::int32_t priority = 0,
                  float pressure = 1.0f, std::int32_t seed = 0);

private:
    PaintBrush _brush;
};

}  // namespace wb
