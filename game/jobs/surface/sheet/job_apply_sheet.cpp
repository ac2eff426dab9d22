/*
 * Runs the job of rolling a sheet onto a piece: the roller reports its progress, which sets the
 * bend of the sheet, and full progress completes the job with accuracy 1. Meanwhile a pooled
 * chooser lets the player switch the sheet's material. _toolSheet is set in _MyAwake only when
 * there is a sheet and a fitting tool, and the later steps test it before they add the modifier or
 * open the chooser.
 */
#include "game/jobs/surface/sheet/job_apply_sheet.h"

#include <typeinfo>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/renderable_mesh.h"
#include "game/frame/managers.h"
#include "game/frame/material_manager.h"
#include "game/frame/my_helper.h"
#include "game/jobs/surface/deformo_runtime_bend.h"
#include "game/jobs/surface/sheet/pf_tool_sheet.h"
#include "game/jobs/surface/sheet/pf_ui_choose_sheet.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobApplySheet::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_runtimeSheet", _runtimeSheet);
    v("_additionalSheet", _additionalSheet);
    v("_currentSheetType", _currentSheetType);
}

// Replaces the base version: the furniture being covered stays visible.
void JobApplySheet::_MyAwake() {
    PfToolBase* tool = Tool();
    // The exact type is compared, so a tool of any other class leaves the job unwired, and the
    // static_cast below is valid.
    if (!_runtimeSheet || !tool || typeid(*tool) != typeid(PfToolSheet)) return;
    auto* roller = static_cast<PfToolSheet*>(tool);
    _toolSheet = Ref<PfToolSheet>(roller);
    const Ref<JobApplySheet> self(this);
    roller->OnSheetApplied = [self](float percentage) {
        if (self) self->_OnSheetApplied(percentage);
    };
}

Sequence JobApplySheet::CoroutineJobAwake() {
    // Taken before the await, because the job may be destroyed while the base step runs; members
    // are read only after self is tested.
    const Ref<JobApplySheet> self(this);
    co_await JobBase::CoroutineJobAwake();
    if (!self || !_toolSheet) co_return;
    if (DeformoRuntimeBend* sheet = _runtimeSheet.get()) sheet->AddModifier();
}

Sequence JobApplySheet::CoroutineBeforePrepareJob() {
    const Ref<JobApplySheet> self(this);
    co_await JobBase::CoroutineBeforePrepareJob();
    if (!self || !_toolSheet) co_return;
    ObjectPoolManager* pool = GameObjectPool();
    if (PfUIChooseSheet* chooser = pool ? pool->PopupUIChooseSheet(&gameObject()) : nullptr) {
        _uiChooseSheet = Ref<PfUIChooseSheet>(chooser);
        chooser->OnSheetChanged = [self](SheetType type) {
            if (self) self->_OnSheetChanged(type);
        };
        chooser->SetCurrentSelectedSheet(_currentSheetType);
    }
    // Applied directly too, so the sheet gets its starting material even when no chooser could be
    // opened.
    _ApplySheetType(_currentSheetType);
}

Sequence JobApplySheet::CoroutineBeforeHandleFinishJob() {
    const Ref<JobApplySheet> self(this);
    if (PfUIChooseSheet* chooser = _uiChooseSheet.get()) {
        // The chooser goes back to a shared pool, so the listener is removed first; otherwise a
        // later user's choice could still reach this job.
        chooser->OnSheetChanged = nullptr;
        if (ObjectPoolManager* pool = GameObjectPool())
            pool->ReturnUIChooseSheet(Ref<PfUIChooseSheet>(chooser));
        else
            chooser->gameObject().SetActive(false);
    }
    _uiChooseSheet.reset();
    co_await JobBase::CoroutineBeforeHandleFinishJob();
}

void JobApplySheet::_OnSheetApplied(float percentage) {
    DeformoRuntimeBend* sheet = _runtimeSheet.get();
    // Progress that comes in after completion is ignored, so a late report can neither move the
    // sheet nor complete the job again.
    if (_IsJobCompleted() || !sheet) return;
    _ResetCallToActionTutorialTime();
    sheet->SetPercentage(percentage);
    // At 0.99 the sheet is only bent further; 1 goes on to complete the job. NaN stops here as
    // well.
    if (!(percentage >= 1.0f)) return;
    const PfToolSheet* roller = _toolSheet.get();
    const vec3 position = roller ? roller->transform().position() : sheet->transform().position();
    ShowEffectUnitTaskComplete(position);
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, kCompleteDelay);
}

void JobApplySheet::_OnSheetChanged(SheetType sheetType) {
    _ResetCallToActionTutorialTime();
    _ApplySheetType(sheetType);
}

void JobApplySheet::_ApplySheetType(SheetType sheetType) {
    const DeformoRuntimeBend* sheet = _runtimeSheet.get();
    MeshRenderer* renderer = sheet ? sheet->gameObject().GetComponent<MeshRenderer>() : nullptr;
    // Without a renderer on the bent sheet's own object, the additional sheets are left unchanged
    // too.
    if (!renderer) return;
    const Managers* host = Managers::Instance();
    const MaterialManager* materials = host ? host->Materials() : nullptr;
    // No material for the type (None) clears the renderers'.
    const std::shared_ptr<Material> material = materials ? materials->MaterialOf(sheetType) : nullptr;
    renderer->SetSharedMaterial(material);
    for (const Ref<MeshRenderer>& additional : _additionalSheet)
        if (MeshRenderer* r = additional.get()) r->SetSharedMaterial(material);
}

void JobApplySheet::ShowCallToActionTutorial(bool bStartUpCTA) {
    const PfToolSheet* roller = _toolSheet.get();
    const Camera* camera = MyHelper::GetCamera(world());
    if (!roller || _IsJobCompleted() || !camera) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    // The hint traces the roller's path: both ends are world points, projected to the screen, and
    // vec2 drops their depth.
    hint->TouchAndMove(vec2(camera->WorldToScreenPoint(roller->GetMoveDirectionFrom())),
                       vec2(camera->WorldToScreenPoint(roller->GetMoveDirectionTo())), 1, true);
}

}  // namespace wb
