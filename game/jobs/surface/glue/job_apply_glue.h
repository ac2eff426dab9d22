#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfToolGlue;

// Spread glue over the marked targets: the job completes, with accuracy 1,
// in the frame the _neededGlueCount-th blob is laid (the first blob for a
// count of 0 or less). With a hand-over id the glued furniture is published
// for a later job.
class JobApplyGlue final : public JobBase {
    WB_COMPONENT(JobApplyGlue)

    void Fields(FieldVisitor& v) override {
        JobBase::Fields(v);
        v("_neededGlueCount", _neededGlueCount);
    }

    Sequence CoroutineBeforePrepareJob() override { co_await JobBase::CoroutineBeforePrepareJob(); }
    Sequence CoroutineAfterPrepareJob() override { co_await JobBase::CoroutineAfterPrepareJob(); }
    Sequence CoroutineStartJob() override { co_await JobBase::CoroutineStartJob(); }
    Sequence CoroutineBeforeHandleFinishJob() override { co_await JobBase::CoroutineBeforeHandleFinishJob(); }
    Sequence CoroutineAfterHandleFinishJob() override { co_await JobBase::CoroutineAfterHandleFinishJob(); }
    // No hint: the pulsing targets show where to rub.
    void ShowCallToActionTutorial(bool) override {}

    std::int32_t NeededGlueCount() const { return _neededGlueCount; }
    PfToolGlue* ToolGlue() const { return _toolGlue.get(); }
    bool IsCompleted() const { return _IsJobCompleted(); }

protected:
    void _MyAwake() override;

private:
    void _OnGlueApplied(GameObject* target, const vec3& point, float completion, std::int32_t count);

    std::int32_t _neededGlueCount = 70;
    Ref<PfToolGlue> _toolGlue;
};

// Publishes the job's result object (its target furniture) under the job's
// hand-over id, when it has one.
void HandOverTargetFurniture(const JobBase& job);

}  // namespace wb
