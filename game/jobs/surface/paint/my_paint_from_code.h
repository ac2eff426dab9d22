#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/paint/paint_sphere.h"

namespace wb {

// Stamps the tool's sphere brush (on the same template) where the finger's
// ray meets the work piece: colour for the spray can, an erasing brush for
// the cleaner and the grinder.
class MyPaintFromCode final : public Component {
    WB_COMPONENT(MyPaintFromCode)

    void Fields(FieldVisitor& v) override {
        v("_paintSphere", _paintSphere);
        v("_bShowPreview", _bShowPreview);
        v("_priority", _priority);
        v("_pressure", _pressure);
        v("_seed", _seed);
    }

    // One stamp at the hit point, facing into the surface. Returns the
    // textures it changed (0 without a brush).
    int PaintOnCollider(const vec3& hitPoint, const vec3& hitNormal);

    wb::PaintSphere* PaintSphere() const { return _paintSphere.get(); }

private:
    Ref<wb::PaintSphere> _paintSphere;
    bool _bShowPreview = false;
    std::int32_t _priority = 0;
    float _pressure = 1;
    std::int32_t _seed = 0;
};

// The rotation that looks along the direction (unit or not); the identity
// for a zero direction.
quat LookRotationAlong(const vec3& direction);

}  // namespace wb
