/*
 * Adds one BulgeModifier and drives its amount, a vector, from progress. The base supplies the
 * Deformable host and the begin values for offset and gizmo; after that only the amount changes
 * here.
 */
#include "game/jobs/surface/deformo_runtime_bulge.h"

#include "engine/core/world.h"
#include "engine/deform/bulge_modifier.h"

namespace wb {

void DeformoRuntimeBulge::Fields(FieldVisitor& v) {
    DeformoRuntimeBase::Fields(v);
    v("_bulgeRadius", _bulgeRadius);
    v("_bulgeFalloff", _bulgeFalloff);
    v("_bulgeLinkFalloff", _bulgeLinkFalloff);
    v("_radiusRangeFrom", _radiusRangeFrom);
    v("_radiusRangeTo", _radiusRangeTo);
}

void DeformoRuntimeBulge::AddModifier() {
    DeformoRuntimeBase::AddModifier();
    if (_bulge || !_meshFilter) return;
    BulgeModifier& bulge = gameObject().AddComponent<BulgeModifier>();
    _bulge = Ref<BulgeModifier>(&bulge);
    AddBaseModifier(bulge);
    // The first amount comes from _bulgeRadius, not from the range; the range takes over at the
    // first SetPercentage.
    bulge.SetAmount(_bulgeRadius);
    bulge.SetFalloff(_bulgeFalloff);
    bulge.SetLinkFalloff(_bulgeLinkFalloff);
}

void DeformoRuntimeBulge::RemoveRuntimeModifier() {
    if (BulgeModifier* bulge = _bulge.get()) world().Destroy(*bulge);
    _bulge.reset();
}

Modifier* DeformoRuntimeBulge::_RuntimeModifier() const {
    if (BulgeModifier* bulge = _bulge.get()) return bulge;
    return DeformoRuntimeBase::_RuntimeModifier();
}

// Does not run the base blend, so progress leaves offset and gizmo alone.
void DeformoRuntimeBulge::SetPercentage(float percentage) {
    BulgeModifier* bulge = _bulge.get();
    if (!bulge) return;
    const float p = ClampPercentage(percentage);
    // Each component blends separately: from (0, 0, 0) to (2, 4, 0), a progress of 0.5 gives (1,
    // 2, 0).
    bulge->SetAmount(_radiusRangeFrom + (_radiusRangeTo - _radiusRangeFrom) * p);
}

// Only stores the ends; a bulge already added keeps its amount until the next SetPercentage.
void DeformoRuntimeBulge::SetBulgeRadiusRange(const vec3& radiusFrom, const vec3& radiusTo) {
    _radiusRangeFrom = radiusFrom;
    _radiusRangeTo = radiusTo;
}

}  // namespace wb
