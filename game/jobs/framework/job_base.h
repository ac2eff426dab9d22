#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/deformo_runtime_event_base.h"
#include "game/jobs/framework/pf_furniture_base.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class VirtualCamFreeLookHandler;

// The base of every job: one unit of work the player does with one tool.
//
// The stage that owns a job writes its JobIndex, fills OnJobComplete and
// runs these sequences one after another, each to its end:
//   CoroutineJobAwake, CoroutinePrepareCamera, CoroutineBeforePrepareJob,
//   CoroutineMoveBuildTargetToWorkingPosition, CoroutineAfterPrepareJob,
//   CoroutineStartJob
// and, once the job reported its end through OnJobComplete:
//   CoroutineBeforeHandleFinishJob, 0.3 s, CoroutineAfterHandleFinishJob.
//
// A job kind overrides _MyAwake (find its work items), the sequence hooks it
// needs (each override first runs the base hook to its end) and
// ShowCallToActionTutorial; it calls _ResetCallToActionTutorialTime on each
// bit of progress, ShowEffectUnitTaskComplete per finished item, sets
// CompleteAccuracy and reports once with _InvokeOnJobCompleteEvent.
//
// A job that names neither a tool nor _emptyTool is inert: its _MyAwake
// never runs and every tool step is skipped.
class JobBase : public Component {
public:
    void Fields(FieldVisitor& v) override;

    // ---- what the stage uses ----
    // The job's place in its stage's list, written by the stage.
    std::int32_t JobIndex = 0;
    // The stage's handler of the job's report (job, succeeded).
    std::function<void(JobBase*, bool)> OnJobComplete;

    virtual Sequence CoroutineJobAwake();
    // Shows the description, then moves the camera to this job's view and
    // waits for the move.
    Sequence CoroutinePrepareCamera();
    // Shows the target furniture and brings in the tool.
    virtual Sequence CoroutineBeforePrepareJob();
    Sequence CoroutineMoveBuildTargetToWorkingPosition();
    // The prepare halves of the job's move sequences.
    virtual Sequence CoroutineAfterPrepareJob();
    // Starts the tutorial and hints and makes the tool usable.
    virtual Sequence CoroutineStartJob();
    // Hides the target, makes the tool unusable and stops the tool sounds.
    virtual Sequence CoroutineBeforeHandleFinishJob();
    // Hides the tool and runs the finish halves of the move sequences.
    virtual Sequence CoroutineAfterHandleFinishJob();

    // ---- virtual operations of job kinds ----
    // What in the job's settings keeps it from ever completing, one line
    // each; the content check reports them. Read on template prototypes, so
    // only from settings, never from what creation sets up.
    virtual std::vector<std::string> ContentProblems() const { return {}; }
    // The hint gesture: at start-up (bStartUpCTA) or after 3 s without progress.
    virtual void ShowCallToActionTutorial(bool bStartUpCTA) {}
    // Tells every deformation relay on the job's object.
    virtual void OnJobProgress(float percentage) { _InvokeDeformoPercentageChanged(percentage); }
    virtual void ShowEffectUnitTaskComplete(const vec3& posInWorld);
    virtual void ShowEffectJobComplete(const vec3& posInWorld);
    virtual void ShowEffectJobFail(const vec3& posInWorld) {}

    // ---- properties ----
    PfToolBase* Tool() const { return _tool.get(); }
    PfFurnitureBase* TargetFurniture() const { return _targetFurniture.get(); }
    bool EmptyTool() const { return _emptyTool; }
    bool IncludeInJobList() const { return _includeInJobList; }
    bool ShowUnitTaskCompleteEffect() const { return _showUnitTaskCompleteEffect; }
    bool ShowJobCompleteEffect() const { return _showJobCompleteEffect; }
    const std::string& JobDescription() const { return _jobDescription; }
    std::int32_t JobParamReceiveID() const { return _jobParamReceiveID; }
    std::int32_t JobParamHandOverID() const { return _jobParamHandOverID; }
    float CompleteAccuracy() const { return _completeAccuracy; }
    // Clamped to [0, 1].
    void SetCompleteAccuracy(float accuracy);
    bool JobStarted() const { return _jobStarted; }
    VirtualCamFreeLookHandler* CamHandler() const { return _camHandler.get(); }
    // Idle seconds counted towards the next hint.
    float PlayTimeForCallToAction() const { return _playTimeForCallToAction; }

    // The real level index of the level being played, or nothing without a
    // level service.
    static std::optional<std::int32_t> CurrentRealLevelIndex();

protected:
    virtual void _MyAwake();
    virtual void _MyStart() {}
    virtual void _MyUpdate() {}

    bool _IsJobCompleted() const { return _jobCompleted; }
    // Reports the end once: the completion effect after `delay` seconds (0
    // still waits a frame, a negative delay none), then OnJobComplete. The
    // caller goes on at once; _IsJobCompleted is true on return for a success.
    void _InvokeOnJobCompleteEvent(bool bJobSucceeded, const vec3& posEffectInWorld, float delay);
    void _InvokeDeformoPercentageChanged(float percentage);
    void _ResetCallToActionTutorialTime() { _playTimeForCallToAction = 0; }

    void OnCreate() final;
    void OnStart() final;
    void OnUpdate() final;

    Ref<PfFurnitureBase> _targetFurniture;
    bool _hideTargetAfterJobFinish = true;
    Ref<PfToolBase> _tool;
    bool _emptyTool = false;
    bool _includeInJobList = true;
    bool _showUnitTaskCompleteEffect = true;
    bool _showJobCompleteEffect = true;
    std::string _jobDescription;
    std::int32_t _jobParamReceiveID = 0;
    std::int32_t _jobParamHandOverID = 0;
    bool _showCTAAtStart = true;
    std::int32_t _maxShowCTACount = 0;
    TemplateRef _tutorialAlwaysShow;
    float _completeAccuracy = 0;
    std::vector<Ref<DeformoRuntimeEventBase>> _deformoEvents;
    float _playTimeForCallToAction = 0;
    Ref<VirtualCamFreeLookHandler> _camHandler;
    bool _jobStarted = false;
    bool _jobCompleted = false;

private:
    Sequence _CoroutineDelayInvokeJobCompleteEvent(bool bJobSucceeded, vec3 posEffectInWorld, float delay);
    bool _canShowCTAAtStart() const;
    Sequence _DelayShowCallToAction(bool bStartUpCTA);
    // The prepare or finish halves of the move sequences on the job's object:
    // the asynchronous ones launched, the others run one after another.
    Sequence _RunMoveSequences(bool bPrepare);
};

}  // namespace wb
