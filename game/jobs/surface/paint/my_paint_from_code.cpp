#include "game/jobs/surface/paint/my_paint_from_code.h"

#include <cmath>

#include "engine/paint/paint_sphere.h"

namespace wb {

quat LookRotationAlong(const vec3& direction) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !std::isfinite(length)) return kIdentityQuat;
    const vec3 forward = direction / length;
    const vec3 up = std::abs(forward.y) > 0.99f ? vec3(1, 0, 0) : vec3(0, 1, 0);
    // Our objects look along +z.
    return glm::quatLookAtLH(forward, up);
}

int MyPaintFromCode::PaintOnCollider(const vec3& hitPoint, const vec3& hitNormal) {
    wb::PaintSphere* sphere = _paintSphere.get();
    if (!sphere) return 0;
    return sphere->HandleHit(hitPoint, LookRotationAlong(-hitNormal), _bShowPreview, _priority, _pressure,
                             _seed);
}

}  // namespace wb
