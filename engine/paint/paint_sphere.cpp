/*
 * Keeps a brush's settings as component fields and passes each hit, with that brush, to the
 * world's paint system, which is created here if the world has none yet.
 */
#include "engine/paint/paint_sphere.h"

#include "engine/core/fields.h"
#include "engine/paint/paint_system.h"

namespace wb {

void PaintSphere::Fields(FieldVisitor& v) {
    v("_color", _brush.color);
    v("_radius", _brush.radius);
    v("_hardness", _brush.hardness);
    v("_opacity", _brush.opacity);
    v("_blendMode", _brush.blendMode);
}

int PaintSphere::HandleHit(const vec3& point, const quat&, bool, std::int32_t, float pressure, std::int32_t) {
    return PaintSystem::Of(world()).Stamp(_brush, point, pressure);
}

}  // namespace wb
