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
        v("_strokeSpacing", _strokeSpacing);
    }

    // One stamp at the hit point, facing into the surface. Returns the
    // textures it changed (0 without a brush). With a stroke spacing, a
    // finger that moved far since the last stamp of the stroke also gets
    // stamps along the way, so a quick swipe leaves a line, not dots.
    int PaintOnCollider(const vec3& hitPoint, const vec3& hitNormal);
    // The finger went up or left the piece: the next stamp starts a new stroke.
    void EndStroke() { _inStroke = false; }

    wb::PaintSphere* PaintSphere() const { return _paintSphere.get(); }

private:
    Ref<wb::PaintSphere> _paintSphere;
    bool _bShowPreview = false;
    std::int32_t _priority = 0;
    float _pressure = 1;
    std::int32_t _seed = 0;
    float _strokeSpacing = 0;
    bool _inStroke = false;
    vec3 _lastHit{0.0f};
};

// The rotation that looks along the direction (unit or not); the identity
// for a zero direction.
quat LookRotationAlong(const vec3& direction);

}  // namespace wb
