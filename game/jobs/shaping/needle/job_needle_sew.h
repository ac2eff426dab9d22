#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class DeformoRuntimeSew;
class PfNeedlePoint;
class PfToolNeedleSew;

// Sew a tear with needle and thread: tap the needle points in order (the
// next one pulses; the needle flies through each, unusable while it flies),
// then swipe to pull the thread tight, which closes the tear's sew
// deformers from their path's start; the job completes with accuracy 1 when
// the swipe reaches its end.
//
// Fewer than three points, a missing deformer or a tool that is not the
// needle leave the job inert: its hooks run the base steps alone.
class JobNeedleSew final : public JobBase {
    WB_COMPONENT(JobNeedleSew)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // While tapping, a touch on the next point; while sealing, the swipe.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    const std::vector<Ref<DeformoRuntimeSew>>& RuntimeSew() const { return _runtimeSew; }
    const std::vector<Ref<PfNeedlePoint>>& NeedlePoints() const { return _needlePoints; }
    std::int32_t CurrentNeedlePoint() const { return _currentNeedlePoint; }
    PfToolNeedleSew* Needle() const { return _toolNeedleSew.get(); }
    bool IsWired() const { return static_cast<bool>(_toolNeedleSew); }

protected:
    void _MyAwake() override;
    void _MyStart() override;

private:
    void _ShowAllNeedlePoint(bool bShow);
    Sequence _CoroutineHandleNeedlePointClick(Ref<PfNeedlePoint> point);
    void _OnNeedlePointClicked(PfNeedlePoint* point);
    void _OnNeedleSealing(float percentage);

    std::vector<Ref<DeformoRuntimeSew>> _runtimeSew;
    std::vector<Ref<PfNeedlePoint>> _needlePoints;
    vec3 _offsetOfSealingPosition{0, 0.1f, 0};
    std::int32_t _currentNeedlePoint = 0;
    Ref<PfToolNeedleSew> _toolNeedleSew;
    bool _handlingClick = false;
};

}  // namespace wb
