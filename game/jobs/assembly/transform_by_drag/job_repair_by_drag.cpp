/*
 * Turns a part from its stored starting rotation to a target as the drag tool reports progress.
 * Creation stores both rotations and the tool, and points the tool's progress callback at this
 * job; preparation does the latter again. Progress then passes through one handler, which turns
 * the part and decides completion. A job whose set-up stops early keeps no tool, so listening and
 * hints do nothing.
 */
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"

#include <algorithm>

#include "game/jobs/assembly/transform_by_drag/drag_hint.h"
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/rotation_blend.h"
#include "game/jobs/assembly/transform_by_drag/transform_by_drag_content_check.h"

namespace wb {

void JobRepairByDrag::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_objectToRepair", _objectToRepair);
    v("_useRepairLocalRotation", _useRepairLocalRotation);
    v("_repairLocalRotation", _repairLocalRotation);
}

// Replaces the base version: the target furniture stays visible.
void JobRepairByDrag::_MyAwake() {
    const Transform* part = _objectToRepair.get();
    if (!part || !_useRepairLocalRotation) return;
    _originalLocalRotation = part->localRotation();
    _targetLocalRotation = QuatFromEuler(_repairLocalRotation);
    if (auto* tool = dynamic_cast<PfToolTransformByDrag*>(Tool())) {
        _toolRepairByDrag = Ref<PfToolTransformByDrag>(tool);
        _Listen();
    }
}

// A tool may serve several jobs: each takes its progress when prepared.
void JobRepairByDrag::_Listen() {
    PfToolTransformByDrag* tool = _toolRepairByDrag.get();
    if (!tool) return;
    const Ref<JobRepairByDrag> self(this);
    // The callback is a single slot, so the last job to listen gets the progress. The captured Ref
    // is tested because the tool can still hold the callback when this job is gone.
    tool->OnTransformProgress = [self](float progress) {
        if (self) self->_OnRepairProgress(progress);
    };
}

Sequence JobRepairByDrag::CoroutineBeforePrepareJob() {
    const Ref<JobRepairByDrag> self(this);
    co_await JobBase::CoroutineBeforePrepareJob();
    if (self) _Listen();
}

void JobRepairByDrag::_OnRepairProgress(float progress) {
    Transform* part = _objectToRepair.get();
    if (!part || _IsJobCompleted()) return;
    _ResetCallToActionTutorialTime();
    const float p = std::clamp(progress, 0.0f, 1.0f);
    part->SetLocalRotation(NormalisedBlend(_originalLocalRotation, _targetLocalRotation, p));
    if (p < 1.0f) return;
    const vec3 position = part->position();
    ShowEffectUnitTaskComplete(position);
    // The accuracy is set before completion is announced, so that it is in place when the event
    // goes out.
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

void JobRepairByDrag::ShowCallToActionTutorial(bool bStartUpCTA) {
    if (!IsWired() || _IsJobCompleted()) return;
    ShowDragHint(world(), _toolRepairByDrag.get(), false);
}

// Later checks overwrite earlier ones and only the last failure is reported: with a bad swipe and
// no part, the text names the missing part.
std::vector<std::string> JobRepairByDrag::ContentProblems() const {
    std::string problem = DragSwipeProblem(*this);
    if (!ObjectToRepair()) problem = "no _objectToRepair";
    if (!UseRepairLocalRotation()) problem = "_useRepairLocalRotation is clear";
    if (problem.empty()) return {};
    return {"JobRepairByDrag: never completes: " + problem};
}

}  // namespace wb
