#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class LevelMap;

// One stage of a level: its jobs, played one at a time in list order. The
// stage runs each job's start series (JobBase's hooks, each to its end), and
// on a job's report its finish series (0.3 s between the two finish hooks),
// then the next job; after the last job, or a failed one, it tells the level
// map it is cleared, with the verdict that every job succeeded.
//
// A job reports its end once; a further report of a job the stage already
// heard of is ignored, so the stage never moves on twice for one job.
class StageBase : public Component {
    WB_COMPONENT(StageBase)

    void Fields(FieldVisitor& v) override { v("_jobList", _jobList); }

    // Installed by the level map.
    std::function<void(StageBase*)> OnStageReadyComplete;
    std::function<void(StageBase*, bool)> OnStageCleared;

    // Installs the stage's report handler in every job, then tells the level map.
    virtual void HandleReadyStage();
    // Starts job 0.
    virtual void HandleStartStage();
    virtual void HandleCleanupByStageComplete() {}
    virtual void HandleCleanupByLevelComplete() {}
    // Empty here; they do not call onComplete.
    virtual void HandleShowStageSuccesAnim(std::function<void()> onComplete) {}
    virtual void HandleShowStageFailAnim(std::function<void()> onComplete) {}

    void SetLevel(LevelMap* level);
    LevelMap* Level() const { return _level.get(); }
    // The mean accuracy of the jobs that count in the job list; 0 without any.
    float GetCompleteAccuracy() const;

    const std::vector<Ref<JobBase>>& JobList() const { return _jobList; }
    std::int32_t CurrentJob() const { return _currentJob; }
    std::size_t FinishedJobCount() const { return _finishedJobList.size(); }
    bool IsJobFinished(const JobBase* job) const { return _finishedJobList.count(job) > 0; }

protected:
    virtual void _MyAwake() {}
    virtual void _MyStart() {}
    virtual void _MyUpdate() {}

    void OnCreate() final;
    void OnStart() final { _MyStart(); }
    void OnUpdate() final { _MyUpdate(); }

    // The handler installed into every job.
    void _OnJobComplete(JobBase* job, bool bJobSucceeded);

    std::vector<Ref<JobBase>> _jobList;
    Ref<LevelMap> _level;
    // Jobs that have reported in this stage (keys are never followed).
    std::map<const JobBase*, bool> _finishedJobList;
    std::int32_t _currentJob = 0;

private:
    // The start series of a job; the previous job is handed along unused.
    Sequence _CoroutineStartJob(Ref<JobBase> job, Ref<JobBase> previousJob);
    Sequence _CoroutineFinishJob(Ref<JobBase> job);
    Sequence _CoroutineHandleJobComplete(Ref<JobBase> job, bool bJobSucceeded);
    JobBase* _JobAt(std::int32_t index) const;
};

}  // namespace wb
