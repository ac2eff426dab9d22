/*
 * Runs a nailing job from setup to completion. _MyAwake collects the nails and hooks their hit
 * callbacks; once the job is prepared, the nails are shown, flown in, and followed by the hammer.
 * From then on _OnHammerHit drives progress: it records each finished nail in _finishedNails and
 * reports completion when that map is as large as _nails. Hits and hints both depend on these two
 * containers, so _nails must keep its contents after _MyAwake.
 */
#include "game/jobs/assembly/job_hammer.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/frame/my_helper.h"
#include "game/jobs/assembly/pf_nail.h"
#include "game/jobs/assembly/pf_tool_hammer.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobHammer::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_nailRoot", _nailRoot);
    v("_moveNailRootTo", _moveNailRootTo);
}

// Replaces the base version: the target furniture stays visible.
void JobHammer::_MyAwake() {
    const Transform* root = _nailRoot.get();
    if (!root) return;
    // A nail listed twice would make _nails larger than _finishedNails can grow, and the job could
    // not complete.
    _nails.clear();
    _FindAllNails(*root);
    if (_nails.empty()) return;
    const Ref<JobHammer> self(this);
    for (const Ref<PfNail>& nail : _nails)
        nail->OnHammerHit = [self](PfNail* hit, bool complete) {
            if (self) self->_OnHammerHit(hit, complete);
        };
    if (auto* hammer = dynamic_cast<PfToolHammer*>(Tool())) {
        _hammer = Ref<PfToolHammer>(hammer);
        _ShowNails(false);
    }
}

void JobHammer::_FindAllNails(const Transform& root) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const Transform& child = root.child(i);
        PfNail* nail = child.gameObject().GetComponent<PfNail>();
        // An inactive nail is left out, but its children are still searched. The search therefore
        // has to run before _ShowNails(false) deactivates the nails.
        if (nail && child.gameObject().activeSelf()) _nails.emplace_back(nail);
        _FindAllNails(child);
    }
}

void JobHammer::_ShowNails(bool bShow) {
    for (const Ref<PfNail>& nail : _nails)
        if (nail) nail->gameObject().SetActive(bShow);
}

Sequence JobHammer::CoroutineBeforePrepareJob() {
    co_await JobBase::CoroutineBeforePrepareJob();
    Transform* root = _nailRoot.get();
    const Transform* destination = _moveNailRootTo.get();
    // Done before the fly-in, because _MoveNails takes each nail's position at that time as its
    // home.
    if (root && destination) root->SetPosition(destination->position());
}

Sequence JobHammer::CoroutineAfterPrepareJob() {
    const Ref<JobHammer> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    // The job may be destroyed while the base step is suspended, so self is taken before the first
    // wait and checked after it.
    if (!self) co_return;
    for (const Ref<PfNail>& nail : _nails) {
        if (!nail) continue;
        nail->gameObject().SetActive(true);
        nail->PrepareNail();
    }
    const float wait = _MoveNails();
    // For one nail the wait is 0.04 + 0.5 + 0.2 = 0.74 s.
    if (wait > 0) co_await WaitSeconds{wait + 0.2f};
    if (!self) co_return;
    if (PfToolHammer* hammer = _hammer.get()) co_await hammer->MoveToInitialPosition();
}

float JobHammer::_MoveNails() {
    TweenSystem* tweens = world().GetService<TweenSystem>();
    float index = 0;
    for (const Ref<PfNail>& nail : _nails) {
        PfNail* n = nail.get();
        if (!n) continue;
        Transform& t = n->transform();
        // Read before the nail is shifted, since this is the point the tween brings it back to.
        const vec3 home = t.position();
        // Out against the driving direction at once, back in after its turn.
        t.SetPosition(home - 3.0f * n->NailDirection());
        if (tweens) {
            // The third live nail has index 2, so it starts after 0.4 s and arrives at 0.9 s. The
            // nail is handed the tween of its own flight.
            n->SetFlyInTween(tweens->DoMove(t, home, 0.5f).SetDelay(index * 0.2f));
        } else {
            t.SetPosition(home);
        }
        ++index;
    }
    // Shorter than the last nail's flight once there is more than one nail.
    return 0.2f * 0.2f * static_cast<float>(_nails.size()) + 0.5f;
}

Sequence JobHammer::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}

Sequence JobHammer::CoroutineBeforeHandleFinishJob() {
    co_await JobBase::CoroutineBeforeHandleFinishJob();
}

Sequence JobHammer::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

void JobHammer::_OnHammerHit(PfNail* nail, bool complete) {
    // Any hit counts as activity and puts off the hint, even one that does not finish a nail.
    _ResetCallToActionTutorialTime();
    // Once all nails are finished, further hits stop here, so completion is reported once.
    if (!nail || _AllNailsFinished() || !complete) return;
    // Keyed by nail, so a repeated report for the same nail does not raise the count.
    _finishedNails[nail] = true;
    const vec3 position = nail->transform().position();
    ShowEffectUnitTaskComplete(position);
    if (!_AllNailsFinished()) return;
    // Set before the event, so that the accuracy is in place when its listeners run.
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

void JobHammer::ShowCallToActionTutorial(bool bStartUpCTA) {
    if (_AllNailsFinished()) return;
    const PfNail* next = nullptr;
    for (const Ref<PfNail>& nail : _nails) {
        if (nail && !IsNailFinished(nail.get())) {
            next = nail.get();
            break;
        }
    }
    // Checked before a hint is taken from the pool, so one is never taken
    // and left unused.
    const PfToolBase* tool = Tool();
    const Camera* camera = MyHelper::GetCamera(world());
    if (!next || !tool || !camera) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    // Both ends are projected to screen coordinates and their depth is dropped, as the hint moves
    // across the screen.
    const vec2 from(camera->WorldToScreenPoint(tool->transform().position()));
    const vec2 to(camera->WorldToScreenPoint(next->transform().position()));
    hint->TouchAndMove(from, to, 1, true);
}

}  // namespace wb
