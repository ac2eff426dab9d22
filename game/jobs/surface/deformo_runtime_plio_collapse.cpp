/*
 * Puts a dent component on the mesh object at start, keeps a Ref to it, and writes each later
 * progress value to it in inverted form.
 */
#include "game/jobs/surface/deformo_runtime_plio_collapse.h"

#include "engine/core/world.h"
#include "game/jobs/surface/pf_plio_collapse.h"

namespace wb {

void DeformoRuntimePlioCollapse::Fields(FieldVisitor& v) {
    DeformoRuntimeBase::Fields(v);
    v("_offsetCollapse", _offsetCollapse);
    v("_radius", _radius);
    v("_curveAlongDistance", _curveAlongDistance);
}

void DeformoRuntimePlioCollapse::_MyStart() {
    // The order matters: SetPercentage does nothing while _plioCollapse is empty, so the dent must
    // exist before progress 0 can set it to 1.
    AddModifier();
    SetPercentage(0);
}

void DeformoRuntimePlioCollapse::AddModifier() {
    DeformoRuntimeBase::AddModifier();
    // A repeated call leaves the existing dent and its settings alone.
    if (_plioCollapse) return;
    GameObject* meshObject = _MeshObject();
    if (!meshObject) {
        RemoveRuntimeModifier();
        return;
    }
    PfPlioCollapse& collapse = meshObject->AddComponent<PfPlioCollapse>();
    _plioCollapse = Ref<PfPlioCollapse>(&collapse);
    collapse.SetCollapseOffset(_offsetCollapse);
    collapse.SetCollapseRadius(_radius);
    collapse.SetCurveAlongDistance(_curveAlongDistance);
}

void DeformoRuntimePlioCollapse::RemoveRuntimeModifier() {
    if (PfPlioCollapse* collapse = _plioCollapse.get()) world().Destroy(*collapse);
    _plioCollapse.reset();
}

void DeformoRuntimePlioCollapse::SetPercentage(float percentage) {
    // Progress 0.3 gives a dent of 0.7; a progress of 1.5 would pass -0.5 on.
    if (PfPlioCollapse* collapse = _plioCollapse.get())
        collapse->SetCurrentCollapsePercentage(1.0f - percentage);
}

}  // namespace wb
