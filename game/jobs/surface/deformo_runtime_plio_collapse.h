#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/ref.h"
#include "game/jobs/surface/deformo_runtime_base.h"

namespace wb {

class PfPlioCollapse;

// A dent that pops out as a repair progresses: progress 0 shows the full
// dent, progress 1 none. The runtime adds its dent in its first frame by
// itself and shows it at progress 0.
class DeformoRuntimePlioCollapse final : public DeformoRuntimeBase {
    WB_COMPONENT(DeformoRuntimePlioCollapse)

    void Fields(FieldVisitor& v) override;

    void AddModifier() override;
    void RemoveRuntimeModifier() override;
    // The dent's percentage becomes 1 - percentage (held to 0..1 by the dent).
    void SetPercentage(float percentage) override;

    PfPlioCollapse* PlioCollapse() const { return _plioCollapse.get(); }

protected:
    void _MyStart() override;

private:
    vec3 _offsetCollapse{0.0f};
    float _radius = 1;
    AnimationCurve _curveAlongDistance = AnimationCurve::Linear(0, 1, 1, 1);
    Ref<PfPlioCollapse> _plioCollapse;
};

}  // namespace wb
