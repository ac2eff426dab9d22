#pragma once

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class DeformoRuntimeBend;
class PfToolBendableObject;

// Bend (or straighten) a part by dragging along a direction: the drag
// progress goes straight into a bend runtime and the job's deformation
// relays; the first progress of 1 completes the job with accuracy 1.
//
// Without a bend object or with a tool that is not exactly a drag handle
// the job is unwired: its hooks run only the base steps and it never
// completes.
class JobApplyBend final : public JobBase {
    WB_COMPONENT(JobApplyBend)

public:
    void Fields(FieldVisitor& v) override;

    // Adds the bend at progress 0 (with the overriding angles when set).
    Sequence CoroutineAfterPrepareJob() override;
    // A drag from the handle's start to its end.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    DeformoRuntimeBend* BendObject() const { return _bendObject.get(); }
    PfToolBendableObject* ToolBendableObject() const { return _toolBendableObject.get(); }
    bool OverrideBendAngle() const { return _overrideBendAngle; }
    float BendAngleFrom() const { return _bendAngleFrom; }
    float BendAngleTo() const { return _bendAngleTo; }

protected:
    void _MyAwake() override;

private:
    void _OnBendApplying(float percentage);

    Ref<DeformoRuntimeBend> _bendObject;
    bool _overrideBendAngle = false;
    float _bendAngleFrom = 0;
    float _bendAngleTo = 0;
    Ref<PfToolBendableObject> _toolBendableObject;
};

}  // namespace wb
