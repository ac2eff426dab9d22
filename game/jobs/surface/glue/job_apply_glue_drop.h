#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfToolGlueDrop;

// Put drops of glue on one spot: the job completes, with accuracy 1, when
// the dropper's needed number of full drops is placed. With a hand-over id
// the glued furniture is published for a later job (a paint job spins it).
class JobApplyGlueDrop final : public JobBase {
    WB_COMPONENT(JobApplyGlueDrop)

    Sequence CoroutineBeforePrepareJob() override { co_await JobBase::CoroutineBeforePrepareJob(); }
    Sequence CoroutineAfterPrepareJob() override { co_await JobBase::CoroutineAfterPrepareJob(); }
    Sequence CoroutineStartJob() override { co_await JobBase::CoroutineStartJob(); }
    Sequence CoroutineBeforeHandleFinishJob() override { co_await JobBase::CoroutineBeforeHandleFinishJob(); }
    Sequence CoroutineAfterHandleFinishJob() override { co_await JobBase::CoroutineAfterHandleFinishJob(); }
    // A touch at the centre of the screen: hold it there.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    PfToolGlueDrop* ToolGlue() const { return _toolGlue.get(); }
    bool IsCompleted() const { return _IsJobCompleted(); }

protected:
    void _MyAwake() override;

private:
    void _OnGlueDropped(GameObject* target, float completion, std::int32_t count);

    Ref<PfToolGlueDrop> _toolGlue;
};

}  // namespace wb
