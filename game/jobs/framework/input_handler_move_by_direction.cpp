/*
 * Turns a swipe into a progress value that moves from 0 towards 1 and passes each new value to a
 * listener. A press stores the pointer position and decides whether the touch counts; each drag
 * frame then measures the pointer against that stored point, not against the previous frame. The
 * release banks the progress reached as the base for the next touch, so a long way can be covered
 * in several swipes. The marker direction is projected afresh in each drag frame, and a frame
 * without a usable direction changes nothing.
 */
#include "game/jobs/framework/input_handler_move_by_direction.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/frame/my_helper.h"

namespace wb {
namespace {

// Shorter screen vectors give no direction.
constexpr float kSwipeMinDirectionPixels = 1.0f;
// A touch moved no further than this does nothing.
constexpr float kSwipeDeadZonePixels = 5.0f;
// Without backward progress only this share of the distance counts.
constexpr float kSwipeForwardShare = 0.7f;

}  // namespace

void InputHandlerMoveByDirection::_MyAwake() {
    // Noted once at start, so that a target that was set and later vanished can still be told from
    // one that was never set.
    _touchObjectRequired = static_cast<bool>(_touchObjectForDrag);
    if (!_from || !_to) return;
    const vec2 screen = MyHelper::ScreenSize(world());
    _targetDragMagnitude = _targetDragRatio * std::max(screen.x, screen.y);
    _remainedTargetMagnitude = _targetDragMagnitude;
}

vec2 InputHandlerMoveByDirection::_PointerPosition() const {
    const Pointer* pointer = world().GetService<Pointer>();
    return pointer ? pointer->position() : vec2(0.0f);
}

// Starts the way again without telling the listener. _allowDrag is left alone, so a finger already
// dragging goes on counting from its present position. The 0.01 keeps the later division by the
// remaining length away from zero.
void InputHandlerMoveByDirection::RestartDrag() {
    _timeAtPath = 0;
    _baseTimeAtTouchBegin = 0;
    _remainedTargetMagnitude = _targetDragMagnitude > 0 ? _targetDragMagnitude : 0.01f;
    _previousPosInScreen = _PointerPosition();
}

void InputHandlerMoveByDirection::PrepareInputHandler() {
    InputHandlerBase::PrepareInputHandler();
    // A finger still down from the job before must press again, since only _OnMouseButtonDown
    // allows dragging.
    _allowDrag = false;
    RestartDrag();
}

bool InputHandlerMoveByDirection::DirectionOnScreen(vec2& direction) const {
    const Transform* from = _from.get();
    const Transform* to = _to.get();
    const Camera* camera = MyHelper::GetCamera(const_cast<World&>(world()));
    if (!from || !to || !camera) return false;
    const vec2 d =
        vec2(camera->WorldToScreenPoint(to->position())) - vec2(camera->WorldToScreenPoint(from->position()));
    const float length = glm::length(d);
    // The finite test is needed as well, because a NaN length would pass the comparison with the
    // minimum.
    if (!std::isfinite(length) || length < kSwipeMinDirectionPixels) return false;
    direction = d / length;
    return true;
}

bool InputHandlerMoveByDirection::_TouchBeganOnTouchObject(vec2 pointer) const {
    const TouchObjectForDrag* target = _touchObjectForDrag.get();
    World& w = const_cast<World&>(world());
    const Camera* camera = MyHelper::GetCamera(w);
    PhysicsWorld* physics = PhysicsWorld::Of(w);
    if (!target || !camera || !physics) return false;
    RaycastHit hit;
    if (!physics->Raycast(camera->ScreenPointToRay(pointer), hit)) return false;
    const Collider* collider = hit.collider.get();
    // Compares game objects, so a collider on a child of the target does not count.
    return collider && &collider->gameObject() == &target->gameObject();
}

void InputHandlerMoveByDirection::_OnMouseButtonDown() {
    _previousPosInScreen = _PointerPosition();
    // A touch object named in the template but since destroyed lets no touch count.
    _allowDrag = _touchObjectRequired ? _TouchBeganOnTouchObject(_previousPosInScreen) : true;
}

void InputHandlerMoveByDirection::_OnMouseDrag() {
    if (!_allowDrag || _timeAtPath >= 1.0f) return;
    const vec2 moved = _PointerPosition() - _previousPosInScreen;
    // The dead zone is only a threshold: once it is passed the whole distance from the press point
    // counts, so 6 pixels count as 6, not 1.
    if (glm::length(moved) <= kSwipeDeadZonePixels) return;
    vec2 direction;
    if (!_CalculateTargetDirection(direction)) return;
    if (_allowBackwardProgress)
        _HandlDragWithAllowBackwardProgress(moved, direction);
    else
        _HandleDragWithoutBackwardProgress(moved, direction);
}

void InputHandlerMoveByDirection::_HandlDragWithAllowBackwardProgress(vec2 moved, vec2 direction) {
    if (_targetDragMagnitude <= 0) return;
    // |v| cos a with its sign: against the direction it counts backwards.
    const float along = glm::dot(moved, direction);
    // With a full length of 768 pixels and a base of 0.5, a move of 192 pixels against the
    // direction gives 0.5 - 0.25 = 0.25.
    _SetProgress(std::clamp(_baseTimeAtTouchBegin + along / _targetDragMagnitude, 0.0f, 1.0f));
}

void InputHandlerMoveByDirection::_HandleDragWithoutBackwardProgress(vec2 moved, vec2 direction) {
    // At 90 degrees or more off the direction nothing counts: the progress
    // would not grow.
    const float along = glm::dot(moved, direction);
    // With 768 pixels remaining and base 0, a move of 384 pixels along the direction gives 384 x
    // 0.7 / 768 = 0.35.
    const float progress = _baseTimeAtTouchBegin + along * kSwipeForwardShare / _remainedTargetMagnitude;
    // Written as a negated comparison so that NaN is rejected too.
    if (!(progress > _timeAtPath)) return;
    _SetProgress(std::min(progress, 1.0f));
}

void InputHandlerMoveByDirection::_SetProgress(float progress) {
    _timeAtPath = progress;
    // The field is set first, so the listener reads the new value through TimeAtPath(). Calling a
    // copy lets the listener replace OnInputMoving while it runs.
    if (auto listener = OnInputMoving) listener(progress);
}

void InputHandlerMoveByDirection::_OnMouseButtonUp() {
    _allowDrag = false;
    _baseTimeAtTouchBegin = _timeAtPath;
    // Released at 0.35 of 768 pixels, 499.2 remain, and the next touch is divided by that shorter
    // length.
    const float remained = (1.0f - _baseTimeAtTouchBegin) * _targetDragMagnitude;
    _remainedTargetMagnitude = remained > 0 ? remained : 0.01f;
}

}  // namespace wb
