/*
 * Walks from the job to its tool, the tool's handler and the handler's two markers, and returns a
 * text for the first link that fails, or an empty string.
 */
#include "game/jobs/assembly/transform_by_drag/transform_by_drag_content_check.h"

#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

std::string DragSwipeProblem(const JobBase& job) {
    const auto* tool = dynamic_cast<const PfToolTransformByDrag*>(job.Tool());
    if (!tool) return "its tool is not a PfToolTransformByDrag";
    const InputHandlerBase* handler = tool->InputHandler();
    // The tool may hold no handler, so the one on its own object is looked up before the check
    // gives up.
    if (!handler) handler = tool->gameObject().GetComponent<InputHandlerBase>();
    const auto* swipe = dynamic_cast<const InputHandlerMoveByDirection*>(handler);
    if (!swipe) return "its tool has no InputHandlerMoveByDirection";
    if (!swipe->From() || !swipe->To()) return "its tool's swipe lacks a _from or _to marker";
    return {};
}

}  // namespace wb
