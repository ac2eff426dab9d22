#pragma once

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class ObstacleRotationByOffset;
class PfScrew;

// The screwdriver. It does not follow the finger: the finger only says when
// to drive. While it is down and the tool is usable, the pivot (bit and
// handle) and the connected screw spin and every frame drives the screw by
// the frame time, the tool riding down with it. Any input handler serves;
// only its press and release are used.
class PfToolScrewDriver final : public PfToolBase {
    WB_COMPONENT(PfToolScrewDriver)

    void Fields(FieldVisitor& v) override {
        PfToolBase::Fields(v);
        v("_pivot", _pivot);
    }

    // The base, then a 0.4 s glide onto the connected screw, if there is one.
    Sequence MoveToInitialPosition() override;
    void SetCurrentConnectedScrew(PfScrew* screw) { _connectedScrew = Ref<PfScrew>(screw); }
    // The turn that points the bit (the tool's local -y) along the screw's
    // driving direction; the tool's own rotation without a direction.
    quat RotationFor(const PfScrew& screw) const;

    Transform* Pivot() const { return _pivot.get(); }
    ObstacleRotationByOffset* Rotator() const { return _rotator.get(); }
    PfScrew* ConnectedScrew() const { return _connectedScrew.get(); }
    bool IsScrewDriverWorking() const { return _isScrewDriverWorking; }

protected:
    void _MyAwake() override;
    void _MyUpdate() override;

private:
    void _OnMouseButtonDown();
    void _OnMouseButtonUp();
    void _FireHitEvent();

    Ref<Transform> _pivot;
    Ref<ObstacleRotationByOffset> _rotator;
    Ref<PfScrew> _connectedScrew;
    bool _isScrewDriverWorking = false;
};

}  // namespace wb
