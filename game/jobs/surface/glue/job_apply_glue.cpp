/*
 * Ties the spreading job to its tool: on awake the job subscribes to the tool's callback and gives
 * it the number of blobs to lay. The tool then reports every laid blob with the completion so far.
 * The first report that reaches 1 finishes the job.
 */
#include "game/jobs/surface/glue/job_apply_glue.h"

#include "game/jobs/framework/job_parameter.h"
#include "game/jobs/surface/glue/pf_tool_glue.h"

namespace wb {

void HandOverTargetFurniture(const JobBase& job) {
    const PfFurnitureBase* target = job.TargetFurniture();
    if (job.JobParamHandOverID() > 0 && target)
        JobParameter::AddParameter(job.JobParamHandOverID(), &target->gameObject());
}

void JobApplyGlue::_MyAwake() {
    JobBase::_MyAwake();
    auto* tool = dynamic_cast<PfToolGlue*>(Tool());
    if (!tool) return;
    _toolGlue = Ref<PfToolGlue>(tool);
    const Ref<JobApplyGlue> self(this);
    tool->OnGlueApplied = [self](GameObject* target, const vec3& point, float completion,
                                 std::int32_t count) {
        if (self) self->_OnGlueApplied(target, point, completion, count);
    };
    // Replaces the count from the tool's own template, so completion is measured against the job's
    // number.
    tool->SetNeededGlueCount(_neededGlueCount);
}

void JobApplyGlue::_OnGlueApplied(GameObject*, const vec3&, float completion, std::int32_t) {
    _ResetCallToActionTutorialTime();
    // The tool can go on laying blobs with completion held at 1, so the second test keeps the job
    // from finishing twice.
    if (completion < 1.0f || _IsJobCompleted()) return;
    const PfToolBase* tool = Tool();
    const vec3 position = tool ? tool->transform().position() : transform().position();
    ShowEffectUnitTaskComplete(position);
    SetCompleteAccuracy(1.0f);
    HandOverTargetFurniture(*this);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

}  // namespace wb
