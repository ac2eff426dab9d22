/*
 * Keeps the seam's settings as fields and hands them to a PfPlioSew that AddModifier puts on the
 * mesh object. Mode and progress are stored here whether or not that modifier exists, so values
 * set beforehand take effect once it is added, and later changes go straight through to it.
 */
#include "game/jobs/shaping/sew/deformo_runtime_sew.h"

#include "engine/core/world.h"

namespace wb {

void DeformoRuntimeSew::Fields(FieldVisitor& v) {
    DeformoRuntimeBase::Fields(v);
    v("_path", _path);
    v("_sewAmount", _sewAmount);
    v("_sewDistanceForVertexFromPath", _sewDistanceForVertexFromPath);
    v("_curveMagnifier", _curveMagnifier);
    v("_sewMode", _sewMode);
    v("_sewingEffectPortion", _sewingEffectPortion);
    v("_currentPercentage", _currentPercentage);
}

void DeformoRuntimeSew::_MyAwake() {
    // With a path, a curve without keys becomes a flat 1 over 0..1, unlike the member's default,
    // which is 0 at both ends.
    if (_path && _curveMagnifier.empty()) _curveMagnifier = AnimationCurve::Linear(0, 1, 1, 1);
}

void DeformoRuntimeSew::SetSewMode(MeshSewMode mode) {
    _sewMode = mode;
    if (PfPlioSew* sew = _sew.get()) sew->SewMode = mode;
}

void DeformoRuntimeSew::AddModifier() {
    if (_sew) return;
    GameObject* meshObject = _MeshObject();
    if (!meshObject) {
        RemoveRuntimeModifier();
        return;
    }
    PfPlioSew& sew = meshObject->AddComponent<PfPlioSew>();
    _sew = Ref<PfPlioSew>(&sew);
    DeformoRuntimeBase::AddModifier();
    sew.ForceAwake();
    AddBaseModifier(sew);
    sew.SetAmount(_sewAmount);
    sew.SetDistanceForVertexFromPath(_sewDistanceForVertexFromPath);
    sew.SetCurveMagnifier(_curveMagnifier);
    sew.SewMode = _sewMode;
    sew.SetSewingEffectPortion(_sewingEffectPortion);
    // Last, so the vertices are found with every setting in place.
    sew.SetPath(_path.get());
    // Goes through the clamp, so a progress loaded from the fields is held to the range too.
    SetPercentage(_currentPercentage);
}

void DeformoRuntimeSew::RemoveRuntimeModifier() {
    if (PfPlioSew* sew = _sew.get()) world().Destroy(*sew);
    // AddModifier returns early while this is set, so clearing it lets a new seam be added.
    _sew.reset();
}

void DeformoRuntimeSew::SetPercentage(float percentage) {
    _currentPercentage = ClampPercentage(percentage);
    if (PfPlioSew* sew = _sew.get()) sew->SetSewPosition(_currentPercentage);
}

}  // namespace wb
