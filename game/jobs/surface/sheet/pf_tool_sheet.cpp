/*
 * Turns drag progress into the roller's place on the line between the handler's two markers. The
 * handler found at awake reports each progress value through a callback, which tells the job first
 * and then moves the roller. The initial placement uses the same positioning code with progress 0.
 * Without a handler nothing moves.
 */
#include "game/jobs/surface/sheet/pf_tool_sheet.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"

namespace wb {
namespace {

// A line shorter than this has no direction to roll along.
constexpr float kMinLineLength = 1e-6f;

}  // namespace

void PfToolSheet::_MyAwake() {
    InputHandlerMoveByDirection* handler = gameObject().GetComponent<InputHandlerMoveByDirection>();
    if (!handler) return;
    _inputHandlerMoveByDirection = Ref<InputHandlerMoveByDirection>(handler);
    // The callback holds a handle and tests it on each call, so it does not rely on this component
    // still being there.
    const Ref<PfToolSheet> self(this);
    handler->OnInputMoving = [self](float percentage) {
        if (self) self->_OnInputMoving(percentage);
    };
}

vec3 PfToolSheet::GetMoveDirectionFrom() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->PosFrom() : vec3(0.0f);
}

vec3 PfToolSheet::GetMoveDirectionTo() const {
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    return handler ? handler->PosTo() : vec3(0.0f);
}

void PfToolSheet::_OnInputMoving(float percentage) {
    // Without a listener the roller stays put too, because this return also skips the move.
    if (!OnSheetApplied) return;
    OnSheetApplied(percentage);
    _SetToolPosition(percentage);
}

void PfToolSheet::_SetToolPosition(float percentage) {
    if (!_inputHandlerMoveByDirection) return;
    // Written so that NaN fails the comparison and becomes 0; 1.3 becomes 1 and -0.2 becomes 0.
    const float p = percentage >= 0.0f ? std::min(percentage, 1.0f) : 0.0f;
    const vec3 from = GetMoveDirectionFrom();
    const vec3 line = GetMoveDirectionTo() - from;
    const float length = glm::length(line);
    // Both markers on one point: the roller stays on it, unturned.
    const vec3 along = length > kMinLineLength ? line / length : vec3(0.0f);
    Transform& t = transform();
    // On a line from x = 0 to x = 2, progress 0.5 puts the roller at 1 - 0.03 = 0.97.
    t.SetPosition(from + line * p - along * kTrail);
    if (length > kMinLineLength) t.LookAt(t.position() + along);
}

Sequence PfToolSheet::MoveToInitialPosition() {
    _SetToolPosition(0);
    co_return;
}

}  // namespace wb
