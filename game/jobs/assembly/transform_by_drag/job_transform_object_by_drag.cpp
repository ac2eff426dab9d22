/*
 * Moves a part, turns it or does both by the drag tool's progress, between a start and a target
 * fixed during preparation. Creation only checks the fields and attaches to the tool; the progress
 * callback is claimed again before preparation, and the placements are read after it. Progress
 * that arrives before then is dropped. Later values feed the deformation relays, place the part
 * and complete the job at 1.
 */
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"

#include <algorithm>

#include "game/jobs/assembly/transform_by_drag/drag_hint.h"
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/rotation_blend.h"
#include "game/jobs/assembly/transform_by_drag/transform_by_drag_content_check.h"

namespace wb {

void JobTransformObjectByDrag::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_objectToTransform", _objectToTransform);
    v("_translateObject", _translateObject);
    v("_objectMoveTo", _objectMoveTo);
    v("_rotateObejct", _rotateObejct);
    v("_rotateInWorldSpace", _rotateInWorldSpace);
    v("_objectRotateTo", _objectRotateTo);
}

// Replaces the base version: the target furniture stays visible.
void JobTransformObjectByDrag::_MyAwake() {
    // Each early return leaves the tool reference empty, which is what IsWired reports and the
    // later steps test.
    if (!_objectToTransform || (!_translateObject && !_rotateObejct)) return;
    if (_translateObject && !_objectMoveTo) return;
    if (auto* tool = dynamic_cast<PfToolTransformByDrag*>(Tool())) {
        _toolRepairByDrag = Ref<PfToolTransformByDrag>(tool);
        _Listen();
    }
}

void JobTransformObjectByDrag::_Listen() {
    PfToolTransformByDrag* tool = _toolRepairByDrag.get();
    if (!tool) return;
    const Ref<JobTransformObjectByDrag> self(this);
    tool->OnTransformProgress = [self](float progress) {
        if (self) self->_OnDragProgress(progress);
    };
}

Sequence JobTransformObjectByDrag::CoroutineBeforePrepareJob() {
    const Ref<JobTransformObjectByDrag> self(this);
    co_await JobBase::CoroutineBeforePrepareJob();
    if (self) _Listen();
}

Sequence JobTransformObjectByDrag::CoroutineAfterPrepareJob() {
    const Ref<JobTransformObjectByDrag> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    if (!self || !IsWired()) co_return;
    const Transform* part = _objectToTransform.get();
    if (!part) co_return;
    _originalPosition = part->position();
    // The flag picks the same space here as in _OnDragProgress; mixing world and local rotations
    // would make a part under a turned parent jump at the first progress.
    _originalRotation = _rotateInWorldSpace ? part->rotation() : part->localRotation();
    if (_translateObject) {
        const Transform* moveTo = _objectMoveTo.get();
        // A marker lost since creation leaves the target at the start, so the part stays put while
        // the swipe can still complete the job.
        _targetPosition = moveTo ? moveTo->position() : _originalPosition;
    }
    if (_rotateObejct) _targetRotation = QuatFromEuler(_objectRotateTo);
    _placementTaken = true;
}

void JobTransformObjectByDrag::_OnDragProgress(float progress) {
    Transform* part = _objectToTransform.get();
    if (!part || !_placementTaken || _IsJobCompleted()) return;
    _ResetCallToActionTutorialTime();
    _InvokeDeformoPercentageChanged(progress);
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // Computed from the fixed start and not from the last frame, so errors do not add up and a
    // lower progress moves the part back: from x 0 to x 4, progress 0.25 gives x 1.
    if (_translateObject) part->SetPosition(glm::mix(_originalPosition, _targetPosition, p));
    if (_rotateObejct) {
        const quat rotation = NormalisedBlend(_originalRotation, _targetRotation, p);
        if (_rotateInWorldSpace)
            part->SetRotation(rotation);
        else
            part->SetLocalRotation(rotation);
    }
    if (p < 1.0f) return;
    const vec3 position = part->position();
    ShowEffectUnitTaskComplete(position);
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

void JobTransformObjectByDrag::ShowCallToActionTutorial(bool bStartUpCTA) {
    if (!IsWired() || _IsJobCompleted()) return;
    ShowDragHint(world(), _toolRepairByDrag.get(), true);
}

// The swipe is checked first and the job's own fields after it; the last failure wins, so one
// message comes out however many fields are wrong.
std::vector<std::string> JobTransformObjectByDrag::ContentProblems() const {
    std::string problem = DragSwipeProblem(*this);
    if (!ObjectToTransform()) problem = "no _objectToTransform";
    if (!TranslateObject() && !RotateObject()) problem = "it neither moves nor turns its part";
    if (TranslateObject() && !ObjectMoveTo()) problem = "it moves its part but has no _objectMoveTo";
    if (problem.empty()) return {};
    return {"JobTransformObjectByDrag: never completes: " + problem};
}

}  // namespace wb
