#pragma once

#include <functional>

#include "engine/core/math.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

// Reports a touch as its start point, its movement frame by frame and its
// last movement with the end point, for a template's own listener.
class InputHandlerDragOffset final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerDragOffset)

    // The pointer at the press.
    std::function<void(const vec3&)> OnDragStart;
    // The pointer's movement since the last call.
    std::function<void(const vec3&)> OnDrag;
    // The last movement and the pointer at the release.
    std::function<void(const vec3&, const vec3&)> OnDragFinish;

protected:
    void _OnMouseButtonDown() override;
    void _OnMouseDrag() override;
    void _OnMouseButtonUp() override;

private:
    vec3 _Pointer() const;

    vec3 _dragPrevious{0.0f};
};

}  // namespace wb
