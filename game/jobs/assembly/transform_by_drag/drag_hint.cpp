/*
 * Projects the swipe's two world markers onto the screen and plays a pooled touch hint along the
 * vector between them, optionally shifted so that it begins on the touch object.
 */
#include "game/jobs/assembly/transform_by_drag/drag_hint.h"

#include "engine/camera/camera.h"
#include "game/frame/my_helper.h"
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {

void ShowDragHint(World& world, const PfToolTransformByDrag* tool, bool fromTouchObject) {
    const Camera* camera = MyHelper::GetCamera(world);
    if (!tool || !tool->DirectionHandler() || !camera) return;
    const vec2 from(camera->WorldToScreenPoint(tool->GetDragDirectionFrom()));
    const vec2 to(camera->WorldToScreenPoint(tool->GetDragDirectionTo()));
    vec2 start = from;
    if (const TouchObjectForDrag* touch = fromTouchObject ? tool->GetTouchObjectForDrag() : nullptr)
        start = vec2(camera->WorldToScreenPoint(touch->GetObjectCenterPosition()));
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    // Only the start shifts, the swipe's screen vector is kept: with markers at (100, 200) and
    // (300, 200) and a touch object at (120, 260), the hint ends at (320, 260).
    hint->TouchAndMove(start, start + (to - from), 1, true);
}

}  // namespace wb
