/*
 * Carries the part of a mesh deformation that the runtimes share: finding the mesh, giving it a
 * Deformable host, seeding a modifier with the begin values and blending it toward the end values.
 * A derived runtime calls the base AddModifier first, then adds its own modifier and passes it to
 * AddBaseModifier. The blend reaches its target through _RuntimeModifier, which a derived runtime
 * overrides to put its own modifier first.
 */
#include "game/jobs/surface/deformo_runtime_base.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/deform/deformable.h"
#include "engine/deform/modifier.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

float ClampPercentage(float percentage) {
    // A NaN progress counts as none.
    if (!(percentage >= 0.0f)) return 0.0f;
    // Only the upper bound is left to apply here: 1.3 becomes 1, while -0.2 has already become 0.
    return std::min(percentage, 1.0f);
}

void DeformoRuntimeBase::Fields(FieldVisitor& v) {
    v("_meshFilter", _meshFilter);
    v("_modifyOffsetBegin", _modifyOffsetBegin);
    v("_modifyOffsetEnd", _modifyOffsetEnd);
    v("_modifyGizmoPosBegin", _modifyGizmoPosBegin);
    v("_modifyGizmoPosEnd", _modifyGizmoPosEnd);
    v("_modifyGizmoRotBegin", _modifyGizmoRotBegin);
    v("_modifyGizmoRotEnd", _modifyGizmoRotEnd);
    v("_modifygizmoScaleBegin", _modifygizmoScaleBegin);
    v("_modifygizmoScaleEnd", _modifygizmoScaleEnd);
    v("_modifyObject", _modifyObject);
}

void DeformoRuntimeBase::OnCreate() {
    // A filter set through the fields wins; the one on this object is only the fallback. If
    // neither exists, _MyAwake is skipped.
    if (!_meshFilter) _meshFilter = Ref<MeshFilter>(gameObject().GetComponent<MeshFilter>());
    if (_meshFilter) _MyAwake();
}

GameObject* DeformoRuntimeBase::_MeshObject() const {
    MeshFilter* filter = _meshFilter.get();
    return filter ? &filter->gameObject() : nullptr;
}

void DeformoRuntimeBase::AddModifier() {
    if (_modifyObject) return;
    GameObject* meshObject = _MeshObject();
    if (!meshObject) return;
    // An existing host is reused, so several runtimes on one mesh share a single Deformable.
    Deformable* host = meshObject->GetComponent<Deformable>();
    if (!host) host = &meshObject->AddComponent<Deformable>();
    _modifyObject = Ref<Deformable>(host);
}

void DeformoRuntimeBase::AddBaseModifier(Modifier& modifier) const {
    modifier.SetOffset(_modifyOffsetBegin);
    modifier.SetGizmoPosition(_modifyGizmoPosBegin);
    modifier.SetGizmoRotation(_modifyGizmoRotBegin);
    modifier.SetGizmoScale(_modifygizmoScaleBegin);
}

void DeformoRuntimeBase::RemoveModifyObject() {
    Deformable* host = _modifyObject.get();
    if (!host) return;
    if (host->gameObject().GetComponents<Deformable>().size() > 1) return;
    world().Destroy(*host);
    _modifyObject.reset();
}

// Takes whichever modifier the object lookup returns, which may belong to another runtime on the
// same mesh.
Modifier* DeformoRuntimeBase::_RuntimeModifier() const {
    GameObject* meshObject = _MeshObject();
    return meshObject ? meshObject->GetComponent<Modifier>() : nullptr;
}

// A pair with equal ends is not written, so a value set on the modifier by other code stays. For a
// pair from 0 to 8, p = 0.25 gives 2.
void DeformoRuntimeBase::_ApplyBasePercentage(float p) const {
    Modifier* modifier = _RuntimeModifier();
    if (!modifier) return;
    const auto blend = [p](const vec3& begin, const vec3& end) { return begin + (end - begin) * p; };
    if (_modifyOffsetBegin != _modifyOffsetEnd)
        modifier->SetOffset(blend(_modifyOffsetBegin, _modifyOffsetEnd));
    if (_modifyGizmoPosBegin != _modifyGizmoPosEnd)
        modifier->SetGizmoPosition(blend(_modifyGizmoPosBegin, _modifyGizmoPosEnd));
    if (_modifyGizmoRotBegin != _modifyGizmoRotEnd)
        modifier->SetGizmoRotation(blend(_modifyGizmoRotBegin, _modifyGizmoRotEnd));
    if (_modifygizmoScaleBegin != _modifygizmoScaleEnd)
        modifier->SetGizmoScale(blend(_modifygizmoScaleBegin, _modifygizmoScaleEnd));
}

void DeformoRuntimeBase::SetPercentage(float percentage) {
    // Progress is passed on as it comes; the bend runtime's override clamps it before blending.
    _ApplyBasePercentage(percentage);
}

}  // namespace wb
