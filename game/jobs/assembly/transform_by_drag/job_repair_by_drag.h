#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfToolTransformByDrag;

// Swipe a bent part straight: its local rotation follows the swipe's
// progress from the one it had at creation to _repairLocalRotation (a
// normalised blend along the shorter arc), and the job completes with
// accuracy 1 when the progress reaches 1.
//
// Without the part, with _useRepairLocalRotation clear or with a tool that
// is not a drag tool, the job is unwired: it never completes and shows no hint.
class JobRepairByDrag final : public JobBase {
    WB_COMPONENT(JobRepairByDrag)

    void Fields(FieldVisitor& v) override;
    std::vector<std::string> ContentProblems() const override;

    Sequence CoroutineBeforePrepareJob() override;
    // A touch from the screen point of the swipe's start marker to its end marker's.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    Transform* ObjectToRepair() const { return _objectToRepair.get(); }
    bool UseRepairLocalRotation() const { return _useRepairLocalRotation; }
    const quat& OriginalLocalRotation() const { return _originalLocalRotation; }
    const quat& TargetLocalRotation() const { return _targetLocalRotation; }
    PfToolTransformByDrag* DragTool() const { return _toolRepairByDrag.get(); }
    bool IsWired() const { return static_cast<bool>(_toolRepairByDrag); }

protected:
    void _MyAwake() override;

private:
    void _Listen();
    void _OnRepairProgress(float progress);

    Ref<Transform> _objectToRepair;
    bool _useRepairLocalRotation = true;
    vec3 _repairLocalRotation{0.0f};
    quat _originalLocalRotation = kIdentityQuat;
    quat _targetLocalRotation = kIdentityQuat;
    Ref<PfToolTransformByDrag> _toolRepairByDrag;
};

}  // namespace wb
