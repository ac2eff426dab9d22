/*
 * Adds one BendModifier to the mesh's object and moves its angle and offset in a straight line
 * with progress. AddModifier lets the base provide the Deformable host before the bend joins it.
 * SetPercentage and OverrideBendAngle then work through the held reference, and both rely on the
 * same stored pair of angles.
 */
#include "game/jobs/surface/deformo_runtime_bend.h"

#include "engine/core/world.h"
#include "engine/deform/bend_modifier.h"

namespace wb {

void DeformoRuntimeBend::Fields(FieldVisitor& v) {
    DeformoRuntimeBase::Fields(v);
    v("_bendDir", _bendDir);
    v("_bendAxis", _bendAxis);
    v("_bendDoRegion", _bendDoRegion);
    v("_bendDoRegionFrom", _bendDoRegionFrom);
    v("_bendDoRegionTo", _bendDoRegionTo);
    v("_bendAngleBegin", _bendAngleBegin);
    v("_bendAngleEnd", _bendAngleEnd);
}

void DeformoRuntimeBend::AddModifier() {
    DeformoRuntimeBase::AddModifier();
    // Keeps a repeated call from stacking a second bend on the mesh.
    if (_bend) return;
    GameObject* meshObject = _MeshObject();
    if (!meshObject) {
        RemoveRuntimeModifier();
        return;
    }
    BendModifier& bend = meshObject->AddComponent<BendModifier>();
    _bend = Ref<BendModifier>(&bend);
    AddBaseModifier(bend);
    bend.SetAngle(_bendAngleBegin);
    bend.SetDirection(_bendDir);
    bend.SetAxis(_bendAxis);
    bend.SetLimits(_bendDoRegion, _bendDoRegionFrom, _bendDoRegionTo);
}

void DeformoRuntimeBend::RemoveRuntimeModifier() {
    if (BendModifier* bend = _bend.get()) world().Destroy(*bend);
    _bend.reset();
}

Modifier* DeformoRuntimeBend::_RuntimeModifier() const {
    if (BendModifier* bend = _bend.get()) return bend;
    return DeformoRuntimeBase::_RuntimeModifier();
}

void DeformoRuntimeBend::SetPercentage(float percentage) {
    const float p = ClampPercentage(percentage);
    // Runs before the check for an own bend, so without one the first modifier found on the mesh
    // still gets the offset and gizmo blend.
    _ApplyBasePercentage(p);
    BendModifier* bend = _bend.get();
    if (!bend) return;
    // From 90 to 0 degrees, a progress of 0.25 gives 67.5.
    bend->SetAngle(_bendAngleBegin + (_bendAngleEnd - _bendAngleBegin) * p);
    // Written even when both ends are equal, unlike in the base blend, so the offset then returns
    // to its begin value.
    bend->SetOffset(_modifyOffsetBegin + (_modifyOffsetEnd - _modifyOffsetBegin) * p);
}

void DeformoRuntimeBend::OverrideBendAngle(float angleFrom, float angleTo) {
    _bendAngleBegin = angleFrom;
    _bendAngleEnd = angleTo;
    // Puts the bend back at its progress 0 angle; the new end angle shows from the next
    // SetPercentage.
    if (BendModifier* bend = _bend.get()) bend->SetAngle(angleFrom);
}

}  // namespace wb
