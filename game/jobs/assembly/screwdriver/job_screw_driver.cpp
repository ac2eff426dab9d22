/*
 * Collects the screws under a root and walks the tool through them one at a time. _MyAwake gathers
 * and hides the screws and hooks up their callbacks; the prepare hooks move the root, show the
 * screws and start their fly-in before the tool goes to the first. From then on the screws set the
 * pace: a completion callback marks its screw finished, then either starts the sequence that moves
 * the tool on or reports the job complete. _screwDriver is stored only when screws were found and
 * the tool has the right type, which is what _IsWired relies on.
 */
#include "game/jobs/assembly/screwdriver/job_screw_driver.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/frame/define.h"
#include "game/frame/my_helper.h"
#include "game/jobs/assembly/screwdriver/pf_screw.h"
#include "game/jobs/assembly/screwdriver/pf_tool_screw_driver.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobScrewDriver::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_screwRoot", _screwRoot);
    v("_moveScrewRootTo", _moveScrewRootTo);
    v("_durationScrewDriverMoving", _durationScrewDriverMoving);
}

// Replaces the base version: the target furniture stays visible.
void JobScrewDriver::_MyAwake() {
    const Transform* root = _screwRoot.get();
    if (!root) return;
    // Starts from an empty list so that a repeated run cannot list a screw twice.
    _screws.clear();
    _FindAllScrews(*root);
    if (_screws.empty()) return;
    const Ref<JobScrewDriver> self(this);
    for (const Ref<PfScrew>& screw : _screws) {
        screw->OnScrewHitComplete = [self](PfScrew* s) {
            if (self) self->_OnScrewComplete(s);
        };
        screw->OnScrewHitting = [self](PfScrew* s, float share) {
            if (self) self->_OnScrewHitting(s, share);
        };
    }
    if (auto* screwDriver = dynamic_cast<PfToolScrewDriver*>(Tool())) {
        _screwDriver = Ref<PfToolScrewDriver>(screwDriver);
        _ShowScrews(false);
    }
}

void JobScrewDriver::_FindAllScrews(const Transform& root) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const Transform& child = root.child(i);
        PfScrew* screw = child.gameObject().GetComponent<PfScrew>();
        // A screw without its marker has nowhere to go: it is no work item.
        if (screw && child.gameObject().activeSelf() && screw->HasMarker()) _screws.emplace_back(screw);
        // Goes below every child, even an inactive one or one that is no screw. A parent is listed
        // before its children, and this order is the driving order.
        _FindAllScrews(child);
    }
}

void JobScrewDriver::_ShowScrews(bool bShow) {
    for (const Ref<PfScrew>& screw : _screws)
        if (screw) screw->gameObject().SetActive(bShow);
}

Sequence JobScrewDriver::CoroutineBeforePrepareJob() {
    co_await JobBase::CoroutineBeforePrepareJob();
    if (!_IsWired()) co_return;
    Transform* root = _screwRoot.get();
    const Transform* destination = _moveScrewRootTo.get();
    // Has to happen before PrepareScrew, which records world positions that would not follow a
    // later move.
    if (root && destination) root->SetPosition(destination->position());
}

Sequence JobScrewDriver::CoroutineAfterPrepareJob() {
    const Ref<JobScrewDriver> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    if (!self || !_IsWired()) co_return;
    for (const Ref<PfScrew>& screw : _screws) {
        if (!screw) continue;
        screw->gameObject().SetActive(true);
        // Records the start while the screw still stands at its hole; after _MoveScrews it would
        // record the pulled-out position instead.
        screw->PrepareScrew();
    }
    const float wait = _MoveScrews();
    // For 4 screws this is 0.66 + 0.2 = 0.86 s. The first screw has landed by 0.5 s, while the
    // fourth, delayed by 0.6 s, lands at 1.1 s, so later screws may still be flying when the tool
    // sets off.
    if (wait > 0) co_await WaitSeconds{wait + 0.2f};
    if (!self) co_return;
    PfToolScrewDriver* screwDriver = _screwDriver.get();
    if (!screwDriver) co_return;
    _currentWorkingScrew = 0;
    // Connected first because MoveToInitialPosition takes its target from the connected screw.
    screwDriver->SetCurrentConnectedScrew(_screws.front().get());
    co_await screwDriver->MoveToInitialPosition();
}

float JobScrewDriver::_MoveScrews() {
    TweenSystem* tweens = world().GetService<TweenSystem>();
    float index = 0;
    for (const Ref<PfScrew>& screw : _screws) {
        PfScrew* s = screw.get();
        if (!s) continue;
        Transform& t = s->transform();
        // Read before the shift because the tween needs it as its goal. With the screw at y = 1
        // and its marker at y = 0 the direction is (0, -1, 0), so the flight starts at y = 4.
        const vec3 home = t.position();
        // Out against the driving direction at once, back in after its turn.
        t.SetPosition(home - 3.0f * s->ScrewDirection());
        if (tweens) {
            // The screw keeps the tween so that driving can end it. Delays grow by 0.2 s per
            // screw: 0, 0.2, 0.4 and so on.
            s->SetFlyInTween(tweens->DoMove(t, home, 0.5f).SetDelay(index * 0.2f));
        } else {
            // Without a tween system nothing would bring the screw back, so it returns home at
            // once.
            t.SetPosition(home);
        }
        ++index;
    }
    return 0.04f * static_cast<float>(_screws.size()) + 0.5f;
}

Sequence JobScrewDriver::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}

Sequence JobScrewDriver::CoroutineBeforeHandleFinishJob() {
    co_await JobBase::CoroutineBeforeHandleFinishJob();
}

Sequence JobScrewDriver::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

void JobScrewDriver::_OnScrewHitting(PfScrew*, float) {
    _ResetCallToActionTutorialTime();
}

void JobScrewDriver::_OnScrewComplete(PfScrew* screw) {
    // Once all screws are in, a further call is ignored, so completion is not reported twice.
    if (!screw || _AllScrewsFinished()) return;
    // Keyed by screw, so a repeated report does not raise the count: three screws need three
    // different entries.
    _finishedScrews[screw] = true;
    const vec3 position = screw->transform().position();
    ShowEffectUnitTaskComplete(position);
    if (!_AllScrewsFinished()) {
        StartSequence(_CoroutineProcessNextScrew());
        return;
    }
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, 0);
    // The mended piece is this job's result for a later job to take on.
    if (PfFurnitureBase* target = TargetFurniture(); target && JobParamHandOverID() > 0)
        JobParameter::AddParameter(JobParamHandOverID(), &target->gameObject());
}

Sequence JobScrewDriver::_CoroutineProcessNextScrew() {
    const Ref<JobScrewDriver> self(this);
    PfToolScrewDriver* screwDriver = _screwDriver.get();
    if (!screwDriver) co_return;
    // Delivers the release of a finger still down: the spin, sound and
    // haptics stop, and the next screw needs a press of its own.
    screwDriver->SetToolUsable(false);
    ++_currentWorkingScrew;
    const auto index = static_cast<std::size_t>(_currentWorkingScrew);
    if (index >= _screws.size()) co_return;
    PfScrew* next = _screws[index].get();
    if (!next) co_return;
    // The next screw and the job may both go during the wait below; these references let the
    // sequence notice.
    const Ref<PfScrew> nextScrew(next);
    if (TweenSystem* tweens = world().GetService<TweenSystem>()) {
        tweens->DoMove(screwDriver->transform(), next->transform().position(), _durationScrewDriverMoving);
        tweens->DoRotate(screwDriver->transform(), screwDriver->RotationFor(*next),
                         _durationScrewDriverMoving);
    }
    // With a duration of 0 or less the sequence carries on without waiting.
    if (_durationScrewDriverMoving > 0) co_await WaitSeconds{_durationScrewDriverMoving};
    if (!self || !nextScrew) co_return;
    // Fetched again, since the pointer taken before the wait may no longer be valid.
    PfToolScrewDriver* tool = _screwDriver.get();
    if (!tool) co_return;
    // The screw is connected before the tool is usable, so the first press already finds it and
    // starts its spin.
    tool->SetCurrentConnectedScrew(nextScrew.get());
    tool->SetToolUsable(true);
}

void JobScrewDriver::ShowCallToActionTutorial(bool bStartUpCTA) {
    if (!_IsWired()) return;
    const PfToolBase* tool = Tool();
    const Camera* camera = MyHelper::GetCamera(world());
    // Checked before the popup, so no hint is taken from the pool without a place to show it.
    if (!tool || !camera) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    vec2 at(camera->WorldToScreenPoint(tool->transform().position()));
    at.y += 0.1f * Define::UGUIHeight;
    hint->Touch(at, Define::TimeTutorialTouchTimeMidium, 1, true);
}

}  // namespace wb
