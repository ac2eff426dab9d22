/*
 * Turns hits on the work piece into stamps of a sphere brush, each one facing into the surface.
 * The last hit of a running stroke is kept, so the next one can fill the gap between them.
 * EndStroke breaks that link.
 */
#include "game/jobs/surface/paint/my_paint_from_code.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/paint_sphere.h"

namespace wb {

quat LookRotationAlong(const vec3& direction) {
    const float length = glm::length(direction);
    // The negated test also sends a NaN length to the identity.
    if (!(length > 1e-6f) || !std::isfinite(length)) return kIdentityQuat;
    const vec3 forward = direction / length;
    // An up vector almost parallel to forward gives no usable rotation, so steep directions take x
    // instead.
    const vec3 up = std::abs(forward.y) > 0.99f ? vec3(1, 0, 0) : vec3(0, 1, 0);
    // Our objects look along +z.
    return glm::quatLookAtLH(forward, up);
}

int MyPaintFromCode::PaintOnCollider(const vec3& hitPoint, const vec3& hitNormal) {
    wb::PaintSphere* sphere = _paintSphere.get();
    if (!sphere) return 0;
    const quat into = LookRotationAlong(-hitNormal);
    int changed = 0;
    if (_inStroke && _strokeSpacing > 0) {
        // At most a few in-between stamps: a jump across the piece is no stroke.
        constexpr int kMaxBetween = 12;
        const float gap = glm::distance(_lastHit, hitPoint);
        // With spacing 0.1 and a gap of 0.35 this is 3: stamps at 1/4, 2/4 and 3/4 of the way,
        // then the hit itself.
        const int between = std::min(kMaxBetween, static_cast<int>(gap / _strokeSpacing));
        for (int i = 1; i <= between; ++i) {
            const vec3 at =
                glm::mix(_lastHit, hitPoint, static_cast<float>(i) / static_cast<float>(between + 1));
            changed =
                std::max(changed, sphere->HandleHit(at, into, _bShowPreview, _priority, _pressure, _seed));
        }
    }
    _inStroke = true;
    _lastHit = hitPoint;
    return std::max(changed, sphere->HandleHit(hitPoint, into, _bShowPreview, _priority, _pressure, _seed));
}

}  // namespace wb
