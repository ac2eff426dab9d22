/*
 * Adds the four component types to whichever registry the caller passes in, one Add call per type,
 * and keeps no state of its own.
 */
#include "engine/deform/register_deform_components.h"

#include "engine/core/component_registry.h"
#include "engine/deform/bend_modifier.h"
#include "engine/deform/bulge_modifier.h"
#include "engine/deform/deformable.h"
#include "engine/deform/noise_modifier.h"

namespace wb {

void RegisterDeformComponents(ComponentRegistry& registry) {
    registry.Add<Deformable>();
    registry.Add<BendModifier>();
    registry.Add<BulgeModifier>();
    registry.Add<NoiseModifier>();
}

}  // namespace wb
