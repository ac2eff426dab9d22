#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class PfUIProgressComplete;
class TouchObjectForDrag;

// The drag tool of the repair and transform jobs: it relays the progress of
// its direction swipe (0 to 1) to its job and shows it on a progress bar
// while the finger is down. The bar plays its burst and goes at 1.
//
// Without a direction handler the tool does nothing. The tool itself is a
// guide arrow that the job's start places between the swipe's markers,
// pointing the way to swipe.
class PfToolTransformByDrag final : public PfToolBase {
    WB_COMPONENT(PfToolTransformByDrag)

    // Told every new progress value.
    std::function<void(float)> OnTransformProgress;

    void Cleanup() override;
    // Half-way between the markers, its forward along the swipe.
    Sequence MoveToInitialPosition() override;

    bool IsDragStartWhenObjectTouched() const { return GetTouchObjectForDrag() != nullptr; }
    TouchObjectForDrag* GetTouchObjectForDrag() const;
    // World positions of the handler's markers, zero without a handler.
    vec3 GetDragDirectionFrom() const;
    vec3 GetDragDirectionTo() const;

    InputHandlerMoveByDirection* DirectionHandler() const { return _inputHandlerMoveByDirection.get(); }
    // The bar held now, or nullptr once it has gone.
    PfUIProgressComplete* ProgressWidget() const { return _uiProgressComplete.get(); }

protected:
    void _MyAwake() override;
    // A level destroyed without its clean-up (the lobby's look at the next
    // level, a scene unloaded) still gives the bar back: it is the pool's, and
    // one kept across scenes would otherwise stay for ever.
    void OnDestroy() override;

private:
    void _OnMouseButtonDown();
    void _OnMouseButtonUp();
    void _OnInputMoving(float val);
    // A tool serving a later job takes a new bar on its first press.
    void _TakeWidget();
    void _GiveWidgetBack();

    Ref<InputHandlerMoveByDirection> _inputHandlerMoveByDirection;
    Ref<PfUIProgressComplete> _uiProgressComplete;
};

}  // namespace wb
