/*
 * Hands the four paint component types to the caller's registry, one Add call per type, and keeps
 * no state of its own.
 */
#include "engine/paint/register_paint_components.h"

#include "engine/core/component_registry.h"
#include "engine/paint/material_cloner.h"
#include "engine/paint/paint_sphere.h"
#include "engine/paint/paintable.h"
#include "engine/paint/paintable_texture.h"

namespace wb {

void RegisterPaintComponents(ComponentRegistry& registry) {
    registry.Add<Paintable>();
    registry.Add<MaterialCloner>();
    registry.Add<PaintableTexture>();
    registry.Add<PaintSphere>();
}

}  // namespace wb
