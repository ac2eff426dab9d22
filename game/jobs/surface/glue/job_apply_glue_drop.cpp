/*
 * Ties the drop job to its dropper through a callback set on awake. Each full drop arrives as a
 * completion value, and the first that reaches 1 ends the job. The furniture hand-over is shared
 * with the spreading job.
 */
#include "game/jobs/surface/glue/job_apply_glue_drop.h"

#include "engine/input/pointer.h"
#include "game/jobs/surface/glue/job_apply_glue.h"
#include "game/jobs/surface/glue/pf_tool_glue_drop.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void JobApplyGlueDrop::_MyAwake() {
    JobBase::_MyAwake();
    auto* tool = dynamic_cast<PfToolGlueDrop*>(Tool());
    if (!tool) return;
    _toolGlue = Ref<PfToolGlueDrop>(tool);
    const Ref<JobApplyGlueDrop> self(this);
    tool->OnGlueDroped = [self](GameObject* target, float completion, std::int32_t count) {
        if (self) self->_OnGlueDropped(target, completion, count);
    };
}

void JobApplyGlueDrop::_OnGlueDropped(GameObject*, float completion, std::int32_t) {
    _ResetCallToActionTutorialTime();
    // With three drops needed the reports are about 0.33, 0.67 and 1, so the third one gets past
    // this test.
    if (completion < 1.0f || _IsJobCompleted()) return;
    const PfToolBase* tool = Tool();
    const vec3 position = tool ? tool->transform().position() : transform().position();
    ShowEffectUnitTaskComplete(position);
    SetCompleteAccuracy(1.0f);
    // Published before the completion event, so whatever reacts to that event can already find the
    // furniture.
    HandOverTargetFurniture(*this);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

void JobApplyGlueDrop::ShowCallToActionTutorial(bool) {
    ObjectPoolManager* pool = GameObjectPool();
    const Pointer* pointer = world().GetService<Pointer>();
    if (!pool || !pointer) return;
    PfUITutorialCallToAction* hint = pool->PopupUITutorialCallToAction(nullptr);
    if (!hint) return;
    const vec2 screen = pointer->screenSize();
    // Half of each side is the centre: a 1080 by 1920 screen gives (540, 960).
    hint->Touch(vec2(screen.x / 2, screen.y / 2), 0.5f, 1, true);
}

}  // namespace wb
