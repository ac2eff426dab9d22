/*
 * Drives a seam job from the progress its tool reports. _MyAwake checks the setup and sets
 * _toolSew only if all of it holds, which later steps test through IsWired. _ApplyInitialSew puts
 * the seams on at progress 0, at start or on job awake; each report then reaches _OnSewed, which
 * moves seams and stitch marks and completes the job at 1. The coroutines show and hide the marks
 * and the highlight around that.
 */
#include "game/jobs/shaping/sew/job_sew_mesh.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/jobs/shaping/sew/deformo_runtime_sew.h"
#include "game/jobs/shaping/sew/pf_tool_sew.h"
#include "game/jobs/shaping/sew/sew_string_manager.h"
#include "game/ui/effect_highlight.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobSewMesh::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_meshSew", _meshSew);
    v("_initialSewOnStart", _initialSewOnStart);
    v("_sewStringManager", _sewStringManager);
    v("_sewMode", _sewMode);
    v("_highlightEffect", _highlightEffect);
    v("_minPercentage", _minPercentage);
    v("_maxPercentage", _maxPercentage);
}

// Replaces the base version: the target furniture stays visible.
void JobSewMesh::_MyAwake() {
    // Each failed check returns before _toolSew is set and before the tool gets its listener.
    // Equal limits pass and hold the seams at that one value.
    if (_meshSew.empty() || _maxPercentage < _minPercentage) return;
    for (const Ref<DeformoRuntimeSew>& sew : _meshSew)
        if (!sew) return;
    auto* tool = dynamic_cast<PfToolSew*>(Tool());
    if (!tool) return;
    _toolSew = Ref<PfToolSew>(tool);
    // The tool keeps this callback and may outlive the job, so it captures a Ref it can test
    // instead of the bare pointer.
    const Ref<JobSewMesh> self(this);
    tool->OnSewed = [self](float percentage) {
        if (self) self->_OnSewed(percentage);
    };
}

void JobSewMesh::_MyStart() {
    JobBase::_MyStart();
    if (IsWired() && _initialSewOnStart) _ApplyInitialSew();
}

void JobSewMesh::_ApplyInitialSew() {
    for (const Ref<DeformoRuntimeSew>& entry : _meshSew) {
        DeformoRuntimeSew* sew = entry.get();
        if (!sew || !sew->enabled()) continue;
        // The mode goes first because AddModifier copies it into the new modifier. Progress 0
        // comes last and replaces whatever progress the fields had given.
        sew->SetSewMode(_sewMode);
        sew->AddModifier();
        sew->SetPercentage(0);
    }
}

Sequence JobSewMesh::CoroutineJobAwake() {
    // The base hook does nothing; the seams open here when not at start.
    if (IsWired() && !_initialSewOnStart) _ApplyInitialSew();
    co_return;
}

Sequence JobSewMesh::CoroutineBeforePrepareJob() {
    // Taken before the first co_await: the job can be destroyed while the coroutine is suspended,
    // so members are touched only after self is tested again.
    const Ref<JobSewMesh> self(this);
    co_await JobBase::CoroutineBeforePrepareJob();
    if (!self || !IsWired()) co_return;
    co_await WaitSeconds{0.1f};
}

Sequence JobSewMesh::CoroutineAfterPrepareJob() {
    const Ref<JobSewMesh> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    if (!self || !IsWired()) co_return;
    if (SewStringManager* strings = _sewStringManager.get()) co_await strings->CoroutineShowSewString();
    // Showing the marks spans several waits, so the job is tested once more before its highlight
    // is used.
    if (!self) co_return;
    if (EffectHighlightBase* highlight = _highlightEffect.get()) {
        highlight->Initialize();
        highlight->StartHighlightEffect();
    }
}

Sequence JobSewMesh::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}

Sequence JobSewMesh::CoroutineBeforeHandleFinishJob() {
    const Ref<JobSewMesh> self(this);
    co_await JobBase::CoroutineBeforeHandleFinishJob();
    if (!self || !IsWired()) co_return;
    if (EffectHighlightBase* highlight = _highlightEffect.get()) {
        highlight->Cleanup();
        highlight->StopHighlightEffect();
    }
}

Sequence JobSewMesh::CoroutineAfterHandleFinishJob() {
    const Ref<JobSewMesh> self(this);
    co_await JobBase::CoroutineAfterHandleFinishJob();
    if (!self || !IsWired()) co_return;
    if (SewStringManager* strings = _sewStringManager.get()) strings->gameObject().SetActive(false);
}

void JobSewMesh::_OnSewed(float percentage) {
    // Reports that arrive after completion are dropped, so the job is not completed a second time.
    if (_IsJobCompleted()) return;
    _ResetCallToActionTutorialTime();
    _InvokeDeformoPercentageChanged(percentage);
    // Only the seams get the held value; the marks, the percentage event and the completion test
    // use the raw one. With limits 0.2 and 0.8, a report of 0.1 sews to 0.2, and a report of 1
    // sews to 0.8 yet still finishes the job.
    const float held = std::clamp(percentage, _minPercentage, _maxPercentage);
    for (const Ref<DeformoRuntimeSew>& entry : _meshSew) {
        DeformoRuntimeSew* sew = entry.get();
        // Only an enabled deformer got its seam at the start.
        if (!sew || !sew->enabled() || !sew->Sew()) continue;
        sew->SetPercentage(held);
    }
    if (SewStringManager* strings = _sewStringManager.get()) strings->SetSewPosition(percentage);
    if (percentage < 1.0f) return;
    const PfToolSew* tool = _toolSew.get();
    ShowEffectUnitTaskComplete(tool ? tool->transform().position() : vec3(0.0f));
    SetCompleteAccuracy(1.0f);
    const DeformoRuntimeSew* first = _meshSew.empty() ? nullptr : _meshSew.front().get();
    _InvokeOnJobCompleteEvent(true, first ? first->transform().position() : vec3(0.0f), 0);
}

void JobSewMesh::ShowCallToActionTutorial(bool bStartUpCTA) {
    const PfToolSew* tool = _toolSew.get();
    const PathComponent* path = tool ? tool->GetSewPath() : nullptr;
    // A hint needs a path to trace and a job still open; the pool may also be absent or give none.
    if (!path || _IsJobCompleted()) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    hint->TouchAndMoveAlongPath(path, true);
}

}  // namespace wb
