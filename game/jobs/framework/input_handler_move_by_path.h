#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/path/path_component.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

// Advances a progress along a drawn path while the finger is held away from
// its press point in roughly the path's on-screen direction there: by
// _dragSensitivity x cos(angle) per second. How far the finger is beyond
// 10 pixels does not matter. A frame whose path direction has no length on
// screen is skipped.
class InputHandlerMoveByPath final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerMoveByPath)

    void Fields(FieldVisitor& v) override {
        InputHandlerBase::Fields(v);
        v("_path", _path);
        v("_dragSensitivity", _dragSensitivity);
    }

    // Told after each change of the progress.
    std::function<void()> OnInputMoving;

    PathComponent* Path() const { return _path.get(); }
    float DragSensitivity() const { return _dragSensitivity; }

    float GetCurrentTime() const { return _timeAtPath; }
    // Queries clamp t to [0, 1]; zero without a path.
    vec3 GetCurrentPointAtPath() const { return GetPointAtPath(_timeAtPath); }
    vec3 GetPointAtPath(float t) const;
    vec3 GetCurrentDirectionAtPath() const { return GetDirectionAtPath(_timeAtPath); }
    vec3 GetDirectionAtPath(float t) const;
    vec3 GetCurrentNormalAtPath() const { return GetNormalAtPath(_timeAtPath); }
    vec3 GetNormalAtPath(float t) const;

    // A new job starts at the path's beginning.
    void PrepareInputHandler() override;

protected:
    void _OnMouseButtonDown() override;
    void _OnMouseDrag() override;

private:
    Ref<PathComponent> _path;
    float _dragSensitivity = 2;
    float _timeAtPath = 0;
    vec3 _previousPosInScreen{0.0f};
};

}  // namespace wb
