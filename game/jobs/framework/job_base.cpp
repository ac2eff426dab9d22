/*
 * Carries a job from a hidden target and tool to a reported result, through sequences that its
 * owner awaits in order. Creation gathers the view and relays, the prepare sequences reveal target
 * and tool, and starting the job enables the tool and the idle-hint clock. The _jobStarted flag
 * joins the sequences to the per-frame update: the clock runs only while it is set. Completion
 * runs as a sequence of its own on the job, so the code that reports a result carries on while the
 * effect and the listener wait for the delay.
 */
#include "game/jobs/framework/job_base.h"

#include <algorithm>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "game/archive/archive_manager.h"
#include "game/archive/level_manager.h"
#include "game/audio/audio_manager.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "game/frame/define.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/job_handle_event_base.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/pf_text_effects.h"
#include "game/ui/pool_access.h"
#include "game/ui/tutorial_base.h"

namespace wb {
namespace {

// Runs another component's sequence on that component, so it stops when the
// component goes instead of resuming into it, and waits for its end.
Sequence RunOn(Component& owner, Sequence sequence) {
    const SequenceHandle handle = owner.StartSequence(std::move(sequence));
    // A sequence that is not running after the start, for instance because it ended without
    // waiting, costs the caller no extra frame.
    if (!handle.running()) co_return;
    // A named awaiter: GCC 12 can destroy a lambda temporary inside a
    // co_await expression twice.
    WaitWhile running{[handle] { return handle.running(); }};
    co_await running;
}

ArchiveManager* Archive() {
    Managers* host = Managers::Instance();
    return host ? host->Archive() : nullptr;
}

}  // namespace

void JobBase::Fields(FieldVisitor& v) {
    v("_targetFurniture", _targetFurniture);
    v("_hideTargetAfterJobFinish", _hideTargetAfterJobFinish);
    v("_tool", _tool);
    v("_emptyTool", _emptyTool);
    v("_includeInJobList", _includeInJobList);
    v("_showUnitTaskCompleteEffect", _showUnitTaskCompleteEffect);
    v("_showJobCompleteEffect", _showJobCompleteEffect);
    v("_jobDescription", _jobDescription);
    v("_jobParamReceiveID", _jobParamReceiveID);
    v("_jobParamHandOverID", _jobParamHandOverID);
    v("_showCTAAtStart", _showCTAAtStart);
    v("_maxShowCTACount", _maxShowCTACount, FieldRange::AtLeast(0));
    v("_tutorialAlwaysShow", _tutorialAlwaysShow);
}

void JobBase::SetCompleteAccuracy(float accuracy) {
    _completeAccuracy = std::clamp(accuracy, 0.0f, 1.0f);
}

// Translates the position in playing order into the real level index, which keys the saved hint
// counts. Callers must handle the empty result.
std::optional<std::int32_t> JobBase::CurrentRealLevelIndex() {
    Managers* host = Managers::Instance();
    const LevelManager* level = host ? host->Level() : nullptr;
    if (!level) return std::nullopt;
    return level->GetRealLevelIndexForIndexInOrder(level->GetCurrentPlayingLevelIndexInOrder());
}

// ---- engine entry points ------------------------------------------------------

void JobBase::OnCreate() {
    _camHandler = Ref<VirtualCamFreeLookHandler>(gameObject().GetComponent<VirtualCamFreeLookHandler>());
    // A job with neither a tool nor _emptyTool stays inert.
    if (!_emptyTool && !_tool) return;
    // The relays are gathered before _MyAwake, so an override can already report progress through
    // them.
    _deformoEvents.clear();
    for (DeformoRuntimeEventBase* relay : gameObject().GetComponents<DeformoRuntimeEventBase>())
        _deformoEvents.emplace_back(relay);
    _MyAwake();
}

void JobBase::_MyAwake() {
    if (PfFurnitureBase* target = _targetFurniture.get()) target->gameObject().SetActive(false);
}

void JobBase::OnStart() {
    // Hidden until CoroutineBeforePrepareJob shows it, so the tools of waiting jobs stay out of
    // sight.
    if (PfToolBase* tool = _tool.get()) tool->gameObject().SetActive(false);
    _MyStart();
}

void JobBase::OnUpdate() {
    // A pause freezes the idle time without clearing it. After a hint the count restarts at zero,
    // so hints repeat at the same interval until progress resets it or the job finishes.
    if (_jobStarted && !GameState::PauseCallToActionTimeCounting) {
        _playTimeForCallToAction += world().time().deltaTime;
        if (_playTimeForCallToAction >= Define::TimeForInvokeCallToAction) {
            ShowCallToActionTutorial(false);
            _playTimeForCallToAction = 0;
        }
    }
    _MyUpdate();
}

// ---- the stage's series -------------------------------------------------------

Sequence JobBase::CoroutineJobAwake() {
    co_return;
}

Sequence JobBase::CoroutinePrepareCamera() {
    // These locals live in the sequence's own frame, so after a wait they can tell whether the job
    // or its view still exists. No member may be read after a wait before that test.
    const Ref<JobBase> self(this);
    const Ref<VirtualCamFreeLookHandler> view = _camHandler;
    if (!view) co_return;
    if (!_jobDescription.empty()) {
        co_await WaitSeconds{0.2f};
        if (!self) co_return;
        // Stays zero when there is no pool or caption, and the wait below is then skipped. A
        // caption that shows for 1.5 s holds the camera back for 1.6 s.
        float showing = 0;
        ObjectPoolManager* pool = GameObjectPool();
        if (auto* caption = pool ? pool->PopupUIEffect3DTextJobDescriptor(nullptr) : nullptr) {
            caption->SetText(_jobDescription);
            showing = caption->ShowEffect();
        }
        if (showing > 0) co_await WaitSeconds{showing + 0.1f};
        if (!self || !view) co_return;
    }
    // The move itself is not awaited; its length is read here and waited out with 0.1 s to spare,
    // so the next step finds the camera at rest. A duration of zero goes on at once.
    const float duration = view->Duration();
    view->StopCamereaRotation();
    view->BeginMoveCamera(false);
    if (duration > 0) co_await WaitSeconds{duration + 0.1f};
}

Sequence JobBase::CoroutineBeforePrepareJob() {
    // The target appears even for a job without a tool, which is why this comes before the
    // _emptyTool test.
    if (PfFurnitureBase* target = _targetFurniture.get()) target->gameObject().SetActive(true);
    if (_emptyTool) co_return;
    PfToolBase* tool = _tool.get();
    if (!tool) co_return;
    tool->InitializeTool();
    tool->ShowTool(true, false, Define::TimeToolAppear);
    // Activity is tested after ShowTool, which may change it. An active tool runs the move as its
    // own sequence; otherwise the move is awaited directly as part of this one.
    if (tool->gameObject().activeInHierarchy())
        co_await RunOn(*tool, tool->MoveToInitialPosition());
    else
        co_await tool->MoveToInitialPosition();
}

Sequence JobBase::CoroutineMoveBuildTargetToWorkingPosition() {
    co_return;
}

Sequence JobBase::CoroutineAfterPrepareJob() {
    co_await _RunMoveSequences(true);
}

Sequence JobBase::CoroutineStartJob() {
    // This tutorial is created on each start under the job's object and is not subject to the
    // limit on start-up hints.
    if (!_tutorialAlwaysShow.empty()) {
        TemplateLibrary* library = world().GetService<TemplateLibrary>();
        GameObject* instance = library ? library->Instantiate(_tutorialAlwaysShow, &gameObject()) : nullptr;
        if (TutorialBase* tutorial = instance ? instance->GetComponent<TutorialBase>() : nullptr) {
            tutorial->SetDestroyOnMouseTouch(true);
            tutorial->StartTutorial();
        }
    }
    // The limit is tested here, before the delayed sequence adds this showing to the saved count.
    if (_canShowCTAAtStart()) StartSequence(_DelayShowCallToAction(true));
    if (PfToolBase* tool = _tool.get()) tool->SetToolUsable(true);
    // From here on OnUpdate counts idle time towards the next hint.
    _jobStarted = true;
    co_return;
}

Sequence JobBase::CoroutineBeforeHandleFinishJob() {
    if (PfFurnitureBase* target = _targetFurniture.get(); target && _hideTargetAfterJobFinish)
        target->gameObject().SetActive(false);
    if (PfToolBase* tool = _tool.get()) {
        // The tool is made unusable before its cleanup, while it is still visible;
        // CoroutineAfterHandleFinishJob hides it later.
        tool->SetToolUsable(false);
        tool->Cleanup();
    }
    if (AudioManager* audio = GameAudio()) audio->StopLoopSfxAll();
    // Stops the idle count, so no further hint is started by OnUpdate while the job is being put
    // away.
    _jobStarted = false;
    co_return;
}

Sequence JobBase::CoroutineAfterHandleFinishJob() {
    // The hiding is only started here, so the finish halves begin without waiting for it.
    if (PfToolBase* tool = _tool.get()) tool->ShowTool(false, false, Define::TimeToolAppear);
    co_await _RunMoveSequences(false);
}

// All asynchronous handlers are launched before the first sequential one runs, whatever their
// order on the object. This sequence ends with the last sequential handler and does not wait for
// asynchronous ones that are still running.
Sequence JobBase::_RunMoveSequences(bool bPrepare) {
    std::vector<Ref<JobHandleEventBase>> inOrder;
    for (JobHandleEventBase* handler : gameObject().GetComponents<JobHandleEventBase>()) {
        if (handler->IsRunAsynchronous())
            handler->StartSequence(bPrepare ? handler->CoroutineHandlePrepare()
                                            : handler->CoroutineHandleFinish());
        else
            inOrder.emplace_back(handler);
    }
    for (const Ref<JobHandleEventBase>& handler : inOrder) {
        // A move component removed meanwhile is skipped.
        if (!handler) continue;
        // Each half is created only when its turn comes, after the earlier ones have ended.
        Sequence half = bPrepare ? handler->CoroutineHandlePrepare() : handler->CoroutineHandleFinish();
        co_await std::move(half);
    }
}

// ---- hints ----------------------------------------------------------------------

bool JobBase::_canShowCTAAtStart() const {
    if (!_showCTAAtStart) return false;
    // Zero or less means no limit.
    if (_maxShowCTACount <= 0) return true;
    ArchiveManager* archive = Archive();
    const std::optional<std::int32_t> level = CurrentRealLevelIndex();
    // Without the saved counts the limit cannot be kept; the hint then shows.
    if (!archive || !level) return true;
    // With a limit of 2, saved counts of 0 and 1 allow the hint and 2 refuses it. Counts are kept
    // per level and job index, so JobIndex must be written before the job starts.
    return archive->Status().GetTutorialShowCountForCTAJob(*level, JobIndex) < _maxShowCTACount;
}

Sequence JobBase::_DelayShowCallToAction(bool bStartUpCTA) {
    // Runs on this job, so it stops if the job goes.
    co_await WaitSeconds{0.1f};
    ArchiveManager* archive = Archive();
    const std::optional<std::int32_t> level = CurrentRealLevelIndex();
    if (archive && level) {
        // The count is saved before the hint shows, and also when no limit is set. Idle hints from
        // OnUpdate bypass this sequence and are not counted.
        archive->Status().AddTutorialShowCountForCTAJob(*level, JobIndex, 1);
        archive->SaveArchiveStatus();
    }
    ShowCallToActionTutorial(bStartUpCTA);
}

// ---- completion -----------------------------------------------------------------

void JobBase::_InvokeOnJobCompleteEvent(bool bJobSucceeded, const vec3& posEffectInWorld, float delay) {
    // Set before the sequence starts, so the caller sees the success at once, even with a long
    // delay. A failure leaves the flag as it was.
    if (bJobSucceeded) _jobCompleted = true;
    StartSequence(_CoroutineDelayInvokeJobCompleteEvent(bJobSucceeded, posEffectInWorld, delay));
}

// The position is taken by value because the sequence outlives the call, and a reference to the
// caller's vector could dangle after the wait.
Sequence JobBase::_CoroutineDelayInvokeJobCompleteEvent(bool bJobSucceeded, vec3 posEffectInWorld,
                                                        float delay) {
    // Runs on this job, so it stops if the job goes.
    if (delay >= 0) co_await WaitSeconds{delay};
    if (bJobSucceeded)
        ShowEffectJobComplete(posEffectInWorld);
    else
        ShowEffectJobFail(posEffectInWorld);
    // Calling a copy keeps the handler alive even if it replaces or clears OnJobComplete while it
    // runs.
    if (auto listener = OnJobComplete) listener(this, bJobSucceeded);
}

void JobBase::ShowEffectUnitTaskComplete(const vec3& posInWorld) {
    if (!_showUnitTaskCompleteEffect) return;
    ObjectPoolManager* pool = GameObjectPool();
    if (auto* effect = pool ? pool->PopupEffectUnitTaskComplete(nullptr) : nullptr) {
        // The pooled effect is placed before it is shown, so it does not start at an earlier
        // position.
        effect->transform().SetPosition(posInWorld);
        effect->ShowEffect();
    }
}

void JobBase::ShowEffectJobComplete(const vec3& posInWorld) {
    if (!_showJobCompleteEffect) return;
    ObjectPoolManager* pool = GameObjectPool();
    if (auto* effect = pool ? pool->PopupEffectJobComplete(nullptr) : nullptr) {
        effect->transform().SetPosition(posInWorld);
        effect->ShowEffect();
    }
}

// Relays destroyed since creation read as null and are skipped; ones added later are not in the
// list.
void JobBase::_InvokeDeformoPercentageChanged(float percentage) {
    for (const Ref<DeformoRuntimeEventBase>& relay : _deformoEvents)
        if (DeformoRuntimeEventBase* target = relay.get()) target->OnDeformoPercentageChanged(percentage);
}

}  // namespace wb
