#pragma once

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfToolChisel;

// Carve a block down with the chisel: the job completes with accuracy 1 at
// the end of a cut once the slabs taken amount to _completePercentage of the
// block along the drag axis. With a tool that is not a chisel the job is
// inert: its hooks run the base steps alone.
class JobChisel final : public JobBase {
    WB_COMPONENT(JobChisel)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // A touch and move along the cutting direction.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    PfToolChisel* Chisel() const { return _toolChisel.get(); }
    float CompletePercentage() const { return _completePercentage; }
    bool IsWired() const { return static_cast<bool>(_toolChisel); }

protected:
    void _MyAwake() override;
    void _MyStart() override {}

private:
    void _OnPeeling(float targetPiecePercentage, float pieceChiseled);

    float _completePercentage = 0.9f;
    Ref<PfToolChisel> _toolChisel;
    float _previousPercentage = 0;
};

}  // namespace wb
