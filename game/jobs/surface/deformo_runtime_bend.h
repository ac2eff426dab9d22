#pragma once

#include "engine/core/ref.h"
#include "engine/deform/deform_axis.h"
#include "game/jobs/surface/deformo_runtime_base.h"

namespace wb {

class BendModifier;

// Bends a mesh as a repair progresses: the bend's angle runs from
// _bendAngleBegin at progress 0 to _bendAngleEnd at 1 (a bent part
// straightening, or a straight part bending), and its offset with it.
class DeformoRuntimeBend final : public DeformoRuntimeBase {
    WB_COMPONENT(DeformoRuntimeBend)

    void Fields(FieldVisitor& v) override;

    void AddModifier() override;
    void RemoveRuntimeModifier() override;
    // Progress is held to 0..1.
    void SetPercentage(float percentage) override;
    // New ends for the angle; a bend already added takes angleFrom at once.
    void OverrideBendAngle(float angleFrom, float angleTo);

    float BendAngleBegin() const { return _bendAngleBegin; }
    void SetBendAngleBegin(float degrees) { _bendAngleBegin = degrees; }
    float BendAngleEnd() const { return _bendAngleEnd; }
    void SetBendAngleEnd(float degrees) { _bendAngleEnd = degrees; }
    BendModifier* Bend() const { return _bend.get(); }

protected:
    Modifier* _RuntimeModifier() const override;

private:
    float _bendDir = 0;
    DeformAxis _bendAxis = DeformAxis::X;
    bool _bendDoRegion = false;
    float _bendDoRegionFrom = 0;
    float _bendDoRegionTo = 0;
    float _bendAngleBegin = 0;
    float _bendAngleEnd = 0;
    Ref<BendModifier> _bend;
};

}  // namespace wb
