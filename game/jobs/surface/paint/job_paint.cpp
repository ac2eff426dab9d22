/*
 * Runs a paint job from an optional handed-over piece to the tap on the finish button. On awake it
 * looks up the piece and makes it paintable; before the job it shows the colour chooser and gives
 * the tool its first colour; after preparation it shows the button and spins the piece. The tap
 * completes the job, and the finish step returns the chooser and button to the pool and stops the
 * spin. Steps that go on using the job after waiting hold a Ref to it and check it first.
 */
#include "game/jobs/surface/paint/job_paint.h"

#include "engine/paint/make_paintable.h"
#include "game/frame/afx_global.h"
#include "game/frame/tag_name.h"
#include "game/geometry/pf_object_woodturned.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/jobs/surface/paint/pf_tool_paint.h"
#include "game/jobs/surface/paint/pf_ui_choose_color.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/pf_ui_button_finish.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobPaint::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_acceptPaintObjectFromPreviousJob", _acceptPaintObjectFromPreviousJob);
    v("_paintObjectRotationSpeed", _paintObjectRotationSpeed);
}

void JobPaint::_MyAwake() {
    JobBase::_MyAwake();
    if (auto* tool = dynamic_cast<PfToolPaint*>(Tool())) _toolPaint = Ref<PfToolPaint>(tool);
}

Sequence JobPaint::CoroutineJobAwake() {
    // Started but not awaited, so the lookup below does not wait for the base sequence to end.
    StartSequence(JobBase::CoroutineJobAwake());
    // Both are needed: the template must accept a piece, and the id must be above 0.
    if (!_acceptPaintObjectFromPreviousJob || _jobParamReceiveID <= 0) co_return;
    GameObject* piece = JobParameter::GetParameter(_jobParamReceiveID);
    if (!piece) co_return;
    // A turned piece makes itself paintable; any other handed-over piece (a
    // sawn board) is set up the same way here.
    bool paintable = false;
    if (PfObjectWoodturned* turned = piece->GetComponent<PfObjectWoodturned>()) {
        _woodturned = Ref<PfObjectWoodturned>(turned);
        paintable = turned->SetPaintableWithAnyColor();
    } else if (MakeObjectPaintable(*piece)) {
        piece->SetTag(std::string(TagName::TagColliderForInputDetect));
        paintable = true;
    }
    // A piece that could not be made paintable is not kept, so the later steps neither spin nor
    // stop it.
    if (paintable) _paintObject = Ref<GameObject>(piece);
}

Sequence JobPaint::CoroutineBeforePrepareJob() {
    const Ref<JobPaint> self(this);
    co_await JobBase::CoroutineBeforePrepareJob();
    // The job can be gone by the time the base sequence ends, and then no member may be touched.
    if (!self) co_return;
    const std::vector<Color> palette = AfxGlobal::GetPaintPalette();
    ObjectPoolManager* pool = GameObjectPool();
    PfUIChooseColor* chooser = pool ? pool->PopupUIChooseColor(&gameObject()) : nullptr;
    if (chooser) {
        _uiChooseColor = Ref<PfUIChooseColor>(chooser);
        // Set before the colours are filled in, so no change from then on is missed.
        chooser->OnColorChanged = [self](const Color& color) {
            if (self) self->_OnColorChanged(color);
        };
        chooser->SetColorList(palette);
    }
    // Without a chooser the first palette colour is used, which needs a palette with at least one
    // entry. Later choices go through _OnColorChanged, which passes true instead of false.
    if (PfToolPaint* tool = _toolPaint.get())
        tool->SetColor(chooser ? chooser->CurrentColor() : palette.front(), false);
}

Sequence JobPaint::CoroutineAfterPrepareJob() {
    const Ref<JobPaint> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    if (!self) co_return;
    ObjectPoolManager* pool = GameObjectPool();
    if (PfUIButtonFinish* button = pool ? pool->PopupUIButtonFinish(&gameObject()) : nullptr) {
        _buttonFinish = Ref<PfUIButtonFinish>(button);
        button->OnButtonClicked = [self] {
            if (self) self->_OnJobFinishButtonClicked();
        };
    }
    if (GameObject* piece = _paintObject.get()) {
        EffectRotate* spin = piece->GetComponent<EffectRotate>();
        // An effect already on the piece is reused, so a piece that comes from an earlier job does
        // not get a second one.
        if (!spin) spin = &piece->AddComponent<EffectRotate>();
        spin->SetRotationYSpeed(_paintObjectRotationSpeed);
        spin->StartRotation();
    }
}

Sequence JobPaint::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}

Sequence JobPaint::CoroutineBeforeHandleFinishJob() {
    const Ref<JobPaint> self(this);
    if (ObjectPoolManager* pool = GameObjectPool()) {
        // Both go back before the base sequence is awaited, so they are not held through it.
        if (_buttonFinish) pool->ReturnUIButtonFinish(_buttonFinish);
        if (_uiChooseColor) pool->ReturnUIChooseColor(_uiChooseColor);
    }
    // The pool has these objects again, so the job lets go of them and cannot change them by
    // mistake.
    _buttonFinish = {};
    _uiChooseColor = {};
    co_await JobBase::CoroutineBeforeHandleFinishJob();
    if (!self) co_return;
    // The spin ends only after the base sequence has finished. The effect stays on the piece and
    // is merely stopped.
    if (GameObject* piece = _paintObject.get())
        if (EffectRotate* spin = piece->GetComponent<EffectRotate>()) spin->StopRotation();
}

Sequence JobPaint::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

void JobPaint::_OnColorChanged(const Color& color) {
    if (PfToolPaint* tool = _toolPaint.get()) tool->SetColor(color, true);
}

vec3 JobPaint::_ToolPosition() const {
    const PfToolBase* tool = Tool();
    // Without a tool the job's own position stands in, so the effect and the completion event
    // still get a place.
    return tool ? tool->transform().position() : transform().position();
}

void JobPaint::_OnJobFinishButtonClicked() {
    // The pooled button stays pressable: only the first tap of a started job counts.
    if (!_jobStarted || _IsJobCompleted()) return;
    if (PfUIButtonFinish* button = _buttonFinish.get()) button->SetEnabled(false);
    // Read once, so the effect and the event share the same point.
    const vec3 position = _ToolPosition();
    ShowEffectUnitTaskComplete(position);
    // The accuracy is full however much was painted, and it is set before the event so that
    // listeners can read it.
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

}  // namespace wb
