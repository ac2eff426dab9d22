/*
 * Polls the paint counters in a sequence of its own, started by the start hook and stopped by the
 * finish hook. The loop measures progress against the amount it recorded at its start, then takes
 * the tool away, waits, clears the layers and reports completion. The job can be gone after any
 * wait, so a reference to itself is tested before members are used again.
 */
#include "game/jobs/surface/clean/job_clean.h"

namespace wb {

void JobClean::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_minimumEraseRatio", _minimumEraseRatio);
    v("_channelCounters", _channelCounters);
    v("_clearMaterialAfterJobFinish", _clearMaterialAfterJobFinish);
}

Sequence JobClean::CoroutineBeforePrepareJob() {
    co_await JobBase::CoroutineBeforePrepareJob();
}

Sequence JobClean::CoroutineAfterPrepareJob() {
    co_await JobBase::CoroutineAfterPrepareJob();
}

Sequence JobClean::CoroutineStartJob() {
    const Ref<JobClean> self(this);
    co_await JobBase::CoroutineStartJob();
    if (!self) co_return;
    // Started rather than awaited, so the start hook ends while the loop runs on; the handle is
    // what lets the finish hook stop it.
    _loop = StartSequence(_RunLoopForCheckComplete());
}

Sequence JobClean::CoroutineBeforeHandleFinishJob() {
    const Ref<JobClean> self(this);
    co_await JobBase::CoroutineBeforeHandleFinishJob();
    if (!self) co_return;
    StopSequence(_loop);
}

Sequence JobClean::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

Sequence JobClean::_RunLoopForCheckComplete() {
    const Ref<JobClean> self(this);
    _startAlphaCount = TotalAlphaCount(_channelCounters);
    // Nothing to erase counts as clean at the first check (the division below
    // needs a start above 0).
    while (_startAlphaCount > 0) {
        const std::int64_t left = TotalAlphaCount(_channelCounters);
        // From a start of 10000, 1500 left gives 0.85 and the default 0.9 keeps the loop going;
        // 1000 left ends it.
        _erasedRatio = ErasedShare(_startAlphaCount, left);
        if (_erasedRatio >= static_cast<double>(_minimumEraseRatio)) break;
        co_await WaitSeconds{0.2f};
        if (!self) co_return;
    }
    if (_startAlphaCount <= 0) _erasedRatio = 1;
    _cleaned = true;
    if (PfToolBase* tool = Tool()) tool->SetToolUsable(false);
    co_await WaitSeconds{0.5f};
    if (!self) co_return;
    _ClearMaterial();
    // Fetched again because the tool may have changed during the wait.
    const PfToolBase* tool = Tool();
    const vec3 position = tool ? tool->transform().position() : transform().position();
    ShowEffectUnitTaskComplete(position);
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

void JobClean::_ClearMaterial() {
    if (!_clearMaterialAfterJobFinish) return;
    for (const Ref<PaintableTexture>& counter : _channelCounters)
        if (PaintableTexture* texture = counter.get()) texture->Clear(Color::Clear());
}

}  // namespace wb
