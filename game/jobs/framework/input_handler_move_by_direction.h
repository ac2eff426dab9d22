#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/jobs/framework/input_handler_base.h"
#include "game/jobs/framework/touch_object_for_drag.h"

namespace wb {

// Turns a swipe along an on-screen direction into a progress from 0 to 1.
// The direction runs from the screen point of the _from marker to that of
// _to, taken again every drag frame so it follows the camera. The whole way
// takes _targetDragRatio of the longer screen side (M).
//
// Only the movement along the direction counts. Without backward progress a
// touch that starts at progress b moves it by 0.7 x the distance along the
// direction over the remaining length (1 - b) M, and never lowers it; with
// backward progress the progress is base +- distance / M, clamped. Once the
// progress is 1 nothing moves it, so OnInputMoving hears 1 once. With a touch
// object, a touch counts only when it begins on that object.
//
// A frame whose direction has no length (both markers on one screen point,
// or a marker missing) is skipped, so the progress never becomes NaN.
class InputHandlerMoveByDirection final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerMoveByDirection)

    void Fields(FieldVisitor& v) override {
        InputHandlerBase::Fields(v);
        v("_from", _from);
        v("_to", _to);
        v("_targetDragRatio", _targetDragRatio);
        v("_allowBackwardProgress", _allowBackwardProgress);
        v("_touchObjectForDrag", _touchObjectForDrag);
    }

    // Told each new progress value.
    std::function<void(float)> OnInputMoving;

    // World positions of the markers, zero without one.
    vec3 PosFrom() const { return _from ? _from->position() : vec3(0.0f); }
    vec3 PosTo() const { return _to ? _to->position() : vec3(0.0f); }
    Transform* From() const { return _from.get(); }
    Transform* To() const { return _to.get(); }
    bool AllowBackwardProgress() const { return _allowBackwardProgress; }
    TouchObjectForDrag* touchObjectForDrag() const { return _touchObjectForDrag.get(); }
    float TimeAtPath() const { return _timeAtPath; }
    float TargetDragMagnitude() const { return _targetDragMagnitude; }
    float RemainedTargetMagnitude() const { return _remainedTargetMagnitude; }
    bool IsDragAllowed() const { return _allowDrag; }

    // Back to the start: progress 0 over the full length, from the pointer.
    void RestartDrag();
    // A new job starts from nothing, so a tool that serves several jobs
    // reports 1 again for each.
    void PrepareInputHandler() override;

    // The unit screen direction from the projected _from to the projected
    // _to through the main camera; false when it has no length.
    bool DirectionOnScreen(vec2& direction) const;

protected:
    void _MyAwake() override;
    void _OnMouseButtonDown() override;
    void _OnMouseDrag() override;
    void _OnMouseButtonUp() override;

private:
    void _HandlDragWithAllowBackwardProgress(vec2 moved, vec2 direction);
    void _HandleDragWithoutBackwardProgress(vec2 moved, vec2 direction);
    bool _CalculateTargetDirection(vec2& direction) const { return DirectionOnScreen(direction); }
    bool _TouchBeganOnTouchObject(vec2 pointer) const;
    void _SetProgress(float progress);
    vec2 _PointerPosition() const;

    Ref<Transform> _from;
    Ref<Transform> _to;
    float _targetDragRatio = 0.4f;
    float _targetDragMagnitude = 500;
    bool _allowBackwardProgress = false;
    Ref<TouchObjectForDrag> _touchObjectForDrag;
    bool _touchObjectRequired = false;
    bool _allowDrag = false;
    float _timeAtPath = 0;
    vec2 _previousPosInScreen{0.0f};
    float _baseTimeAtTouchBegin = 0;
    float _remainedTargetMagnitude = 0.01f;
};

}  // namespace wb
