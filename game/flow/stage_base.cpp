/*
 * Drives a stage as a chain of coroutines. HandleReadyStage gives each job a report handler and
 * HandleStartStage launches job 0; from then on a job's report runs its finish series, which leads
 * to the next job or to OnStageCleared. HandleReadyStage has to come first, or the reports reach
 * no handler of this stage. _finishedJobList and _currentJob carry the progress from one report to
 * the next.
 */
#include "game/flow/stage_base.h"

#include "engine/core/world.h"
#include "game/flow/level_map.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

void StageBase::OnCreate() {
    // A stage without jobs leaves here, so its _MyAwake is not called either.
    if (_jobList.empty()) return;
    for (std::size_t i = 0; i < _jobList.size(); ++i)
        if (JobBase* job = _jobList[i].get()) job->JobIndex = static_cast<std::int32_t>(i);
    _MyAwake();
}

void StageBase::SetLevel(LevelMap* level) {
    _level = Ref<LevelMap>(level);
}

JobBase* StageBase::_JobAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _jobList.size()) return nullptr;
    return _jobList[static_cast<std::size_t>(index)].get();
}

void StageBase::HandleReadyStage() {
    const Ref<StageBase> self(this);
    for (const Ref<JobBase>& job : _jobList) {
        if (!job) continue;
        job->OnJobComplete = [self](JobBase* reporter, bool bJobSucceeded) {
            if (self) self->_OnJobComplete(reporter, bJobSucceeded);
        };
    }
    // The callback is called through a copy, which stays alive even if the listener replaces
    // OnStageReadyComplete while it runs.
    if (auto listener = OnStageReadyComplete) listener(this);
}

void StageBase::HandleStartStage() {
    _currentJob = 0;
    StartSequence(_CoroutineStartJob(Ref<JobBase>(_JobAt(0)), Ref<JobBase>()));
}

Sequence StageBase::_CoroutineStartJob(Ref<JobBase> job, Ref<JobBase> previousJob) {
    // Each hook runs to its end before the next; a job that went meanwhile
    // ends the series.
    if (!job) co_return;
    co_await job->CoroutineJobAwake();
    if (!job) co_return;
    co_await job->CoroutinePrepareCamera();
    if (!job) co_return;
    co_await job->CoroutineBeforePrepareJob();
    if (!job) co_return;
    co_await job->CoroutineMoveBuildTargetToWorkingPosition();
    if (!job) co_return;
    co_await job->CoroutineAfterPrepareJob();
    if (!job) co_return;
    co_await job->CoroutineStartJob();
}

void StageBase::_OnJobComplete(JobBase* job, bool bJobSucceeded) {
    StartSequence(_CoroutineHandleJobComplete(Ref<JobBase>(job), bJobSucceeded));
}

Sequence StageBase::_CoroutineHandleJobComplete(Ref<JobBase> job, bool bJobSucceeded) {
    const JobBase* reporter = job.get();
    if (!reporter) co_return;
    // A job reports once; a second report would move the stage on again.
    if (_finishedJobList.count(reporter) > 0) co_return;
    // Recorded before the first co_await, so a repeated report that arrives during the finish
    // series is already ignored.
    _finishedJobList[reporter] = true;
    co_await _CoroutineFinishJob(job);

    // With three jobs, the first two successes give 1 < 3 and 2 < 3 and go on; the third gives 3 <
    // 3 and falls through to OnStageCleared. A failed job falls through at once with false.
    if (bJobSucceeded && _finishedJobList.size() < _jobList.size()) {
        ++_currentJob;
        co_await _CoroutineStartJob(Ref<JobBase>(_JobAt(_currentJob)), job);
        co_return;
    }
    if (auto listener = OnStageCleared) listener(this, bJobSucceeded);
}

Sequence StageBase::_CoroutineFinishJob(Ref<JobBase> job) {
    if (LevelMap* level = _level.get()) level->SetUIToDoListJobFinished(job.get());
    if (!job) co_return;
    co_await job->CoroutineBeforeHandleFinishJob();
    co_await WaitSeconds{0.3f};
    if (!job) co_return;
    co_await job->CoroutineAfterHandleFinishJob();
}

float StageBase::GetCompleteAccuracy() const {
    float sum = 0;
    int counted = 0;
    for (const Ref<JobBase>& job : _jobList) {
        // Skipped jobs count in neither sum nor divisor: 0.8 and 0.6 beside one skipped job give
        // 1.4 / 2 = 0.7.
        if (!job || !job->IncludeInJobList()) continue;
        sum += job->CompleteAccuracy();
        ++counted;
    }
    return counted > 0 ? sum / static_cast<float>(counted) : 0.0f;
}

}  // namespace wb
