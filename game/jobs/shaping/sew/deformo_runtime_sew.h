#pragma once

#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/ref.h"
#include "engine/deform/sew/pf_plio_sew.h"
#include "engine/path/path_component.h"
#include "game/jobs/surface/deformo_runtime_base.h"

namespace wb {

// Puts a seam modifier on its mesh and sews it by the progress: 0 leaves the
// seam unsewn, 1 sews it from end to end. The default curve opens the seam
// fully in its middle and not at all at its ends.
class DeformoRuntimeSew final : public DeformoRuntimeBase {
    WB_COMPONENT(DeformoRuntimeSew)

    void Fields(FieldVisitor& v) override;

    // Adds the seam once; a mesh object is needed.
    void AddModifier() override;
    void RemoveRuntimeModifier() override;
    // Sews up to the progress (held to 0..1); without a seam only the
    // progress is kept, for when one is added.
    void SetPercentage(float percentage) override;

    PathComponent* SewPath() const { return _path.get(); }
    MeshSewMode SewMode() const { return _sewMode; }
    void SetSewMode(MeshSewMode mode);
    float CurrentPercentage() const { return _currentPercentage; }
    const AnimationCurve& CurveMagnifier() const { return _curveMagnifier; }
    PfPlioSew* Sew() const { return _sew.get(); }

protected:
    void _MyAwake() override;

private:
    Ref<PathComponent> _path;
    float _sewAmount = 0.1f;
    float _sewDistanceForVertexFromPath = 0.1f;
    AnimationCurve _curveMagnifier =
        AnimationCurve(std::vector<Keyframe>{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    MeshSewMode _sewMode = MeshSewMode::OpenByKnife;
    float _sewingEffectPortion = 0.3f;
    float _currentPercentage = 0;
    Ref<PfPlioSew> _sew;
};

}  // namespace wb
