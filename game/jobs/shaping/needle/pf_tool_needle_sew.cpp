/*
 * Moves the needle and its thread, first from point to point and then along the sealing swipe,
 * with _needleTaskType deciding which of the two reacts. In needling, a press and release on one
 * point is reported to the listener, which starts a flight that the frame update carries out. In
 * sealing, drag percentages are only passed on; the listener must call SetSealingPercentage for
 * anything to move here. In both phases the last thread vertex follows the needle's eye while the
 * earlier ones mark the stitches.
 */
#include "game/jobs/shaping/needle/pf_tool_needle_sew.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/frame/my_helper.h"
#include "game/frame/util_collision_delegator.h"
#include "game/jobs/shaping/needle/pf_needle_point.h"

namespace wb {
namespace {

// The turn that looks along direction (+z forward, y up as far as it can),
// or nothing for a direction without length.
bool NeedleLookRotation(const vec3& direction, quat& out) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(length > 1e-6f) || !std::isfinite(length)) return false;
    const vec3 f = direction / length;
    vec3 up(0, 1, 0);
    // When the direction is almost vertical, its cross product with y would have next to no
    // length, so z serves as the up hint.
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = vec3(0, 0, 1);
    const vec3 r = glm::normalize(glm::cross(up, f));
    // The columns are right, up and forward. Direction (0, 0, 1) gives right (1, 0, 0) and up (0,
    // 1, 0), which is no turn at all.
    out = glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
    return true;
}

}  // namespace

void PfToolNeedleSew::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_lineSawString", _lineSawString);
    v("_needleEyePosition", _needleEyePosition);
    v("_needleMoveSpeed", _needleMoveSpeed);
    v("_curveNeedleSpeed", _curveNeedleSpeed);
    v("_curveNeedleAdditionalOffsetX", _curveNeedleAdditionalOffsetX);
    v("_curveNeedleAdditionalOffsetY", _curveNeedleAdditionalOffsetY);
    v("_curveNeedleAdditionalOffsetZ", _curveNeedleAdditionalOffsetZ);
    v("_needleSealingFinalPosition", _needleSealingFinalPosition);
    v("_compensateMagnitude", _compensateMagnitude);
    v("_dampenRot", _dampenRot);
}

void PfToolNeedleSew::_MyAwake() {
    auto* handler = gameObject().GetComponent<InputHandlerMoveByDirection>();
    if (!handler || !_lineSawString) return;
    _inputHandlerMoveByDirection = Ref<InputHandlerMoveByDirection>(handler);
    // Starts with no thread; the first flight creates its first vertex.
    _lineSawString->SetPositionCount(0);
    // Without an eye the handler is kept but gets no callbacks, so neither taps nor drags reach
    // this tool.
    if (!_needleEyePosition) return;
    const Ref<PfToolNeedleSew> self(this);
    handler->OnMouseButtonDown = [self] {
        if (self) self->_OnMouseButtonDown();
    };
    handler->OnMouseButtonUp = [self] {
        if (self) self->_OnMouseButtonUp();
    };
    handler->OnInputMoving = [self](float percentage) {
        if (self) self->_OnNeedleDrag(percentage);
    };
}

void PfToolNeedleSew::_MyUpdate() {
    _UpdateNeedling();
}

vec3 PfToolNeedleSew::GetNeedleEyePosition() const {
    const Transform* eye = _needleEyePosition.get();
    return eye ? eye->position() : transform().position();
}

bool PfToolNeedleSew::_ValidTouch(vec2& position) const {
    const Pointer* pointer = world().GetService<Pointer>();
    if (!pointer) return false;
    position = pointer->position();
    const vec2 screen = pointer->screenSize();
    // The screen's edges count as inside. The position has been written even when the result is
    // false.
    return position.x >= 0 && position.y >= 0 && position.x <= screen.x && position.y <= screen.y;
}

PfNeedlePoint* PfToolNeedleSew::_FindTouchedDownNeedlePoint(vec2 mousePosition) const {
    const Camera* camera = MyHelper::GetCamera(world());
    PhysicsWorld* physics = world().GetService<PhysicsWorld>();
    if (!camera || !physics) return nullptr;
    RaycastHit hit;
    if (!physics->Raycast(camera->ScreenPointToRay(mousePosition), hit) || !hit.collider) return nullptr;
    return UtilCollisionDelegator::FindComponent<PfNeedlePoint>(hit.collider->gameObject());
}

void PfToolNeedleSew::_OnMouseButtonDown() {
    vec2 position;
    if (!_ValidTouch(position)) return;
    // A press that hits no point stores an empty Ref, so the release that follows reports nothing.
    _touchedDownNeedlePoint = Ref<PfNeedlePoint>(_FindTouchedDownNeedlePoint(position));
}

void PfToolNeedleSew::_OnMouseButtonUp() {
    vec2 position;
    if (!_ValidTouch(position) || !_touchedDownNeedlePoint) return;
    PfNeedlePoint* point = _FindTouchedDownNeedlePoint(position);
    // A tap counts only when press and release find the same point; sliding from one to another is
    // no tap.
    if (point != _touchedDownNeedlePoint.get()) return;
    _touchedDownNeedlePoint.reset();
    // The listener is called through a copy, which stays valid even if the call replaces the
    // member.
    if (point && point->AcceptTouch())
        if (auto listener = OnNeedlePointClicked) listener(point);
}

float PfToolNeedleSew::MoveNeedleToNeedlePoint(const PfNeedlePoint& needlePoint, bool isFirst) {
    const vec3 target = needlePoint.GetNeedPointPosition();
    const vec3 d = target - transform().position();
    const float distance = glm::length(d);
    // Timed on the distance to the point itself, without the overshoot: 10 units at speed 5 take 2
    // seconds. A speed of 0 or less gives 0, and the flight ends on the next update.
    _needleMoveDuration = _needleMoveSpeed > 0 ? distance / _needleMoveSpeed : 0.0f;
    _needleMoveElapsed = 0;
    // At the point already: no way to pierce along, so no overshoot.
    const vec3 f = distance > 1e-6f ? d / distance : vec3(0.0f);
    // The needle flies past the point by _compensateMagnitude. From x = 0 to a point at x = 10
    // with a magnitude of 0.5 it stops at 10.5.
    _needleTargetPosition = target + f * _compensateMagnitude;
    if (!NeedleLookRotation(f, _needleTargetRotation)) _needleTargetRotation = transform().rotation();
    _needleStartPosition = transform().position();
    _flagNeedlingMove = true;
    if (isFirst && _lineSawString) {
        _lineSawString->SetPositionCount(1);
        _lineSawString->SetPosition(0, GetNeedleEyePosition());
    }
    // The exact point is kept apart from the overshot target, because the stitch is fixed here on
    // arrival.
    _nextNeedlePoint = target;
    return _needleMoveDuration;
}

void PfToolNeedleSew::_TurnTowards(const vec3& target, float k) {
    Transform& t = transform();
    // Without a direction to look along, the present rotation stays as it is.
    if (NeedleLookRotation(target - t.position(), _needleTargetRotation))
        t.SetRotation(glm::slerp(t.rotation(), _needleTargetRotation, std::clamp(k, 0.0f, 1.0f)));
}

void PfToolNeedleSew::_UpdateNeedling() {
    if (_needleTaskType != NeedleTaskType::Needling || !_flagNeedlingMove) return;
    const float dt = world().time().deltaTime;
    _needleMoveElapsed += dt;
    const float k = MyHelper::DampenFactor(_dampenRot, dt);
    // A flight of no time is over at once.
    const float t =
        _needleMoveDuration > 0 ? std::clamp(_needleMoveElapsed / _needleMoveDuration, 0.0f, 1.0f) : 1.0f;
    // The speed curve turns time into progress, and the offset curves below are read at that
    // progress, not at the time. After 0.5 of 2 seconds, t is 0.25 and s is whatever the curve
    // gives there.
    const float s = _curveNeedleSpeed.Evaluate(t);
    const vec3 p = glm::mix(_needleStartPosition, _needleTargetPosition, s) +
                   vec3(_curveNeedleAdditionalOffsetX.Evaluate(s), _curveNeedleAdditionalOffsetY.Evaluate(s),
                        _curveNeedleAdditionalOffsetZ.Evaluate(s));
    // The turn must come before the move: once the needle stands at p there is no direction left
    // to turn towards.
    _TurnTowards(p, k);
    transform().SetPosition(p);
    LineRenderer* thread = _lineSawString.get();
    const int count = thread ? thread->positionCount() : 0;
    if (count > 0) thread->SetPosition(count - 1, GetNeedleEyePosition());
    // The flight ends when either value reaches 1, so a curve that gets there early ends it early
    // and one that never does still ends on time.
    if (s < 1.0f && t < 1.0f) return;
    if (count > 0) {
        // Pins the trailing vertex to the point just pierced and adds a new one at the eye. The
        // first flight starts with one vertex and ends with two; after three flights there are
        // four.
        thread->SetPosition(count - 1, _nextNeedlePoint);
        thread->SetPositionCount(count + 1);
        thread->SetPosition(count, GetNeedleEyePosition());
    }
    _flagNeedlingMove = false;
}

void PfToolNeedleSew::SetFinishNeedlingTask(const PathComponent* sealingPath,
                                            const vec3& additionalSealingOffset) {
    _needleTaskType = NeedleTaskType::Sealing;
    _flagNeedlingMove = false;
    // From here on the handler's percentage drives the sealing, so the drag is restarted with the
    // change of phase.
    if (InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get()) handler->RestartDrag();
    _linePointOriginal.clear();
    _linePointSealing.clear();
    if (const LineRenderer* thread = _lineSawString.get()) {
        // Both lists are taken once, at the start of sealing, and match the thread vertex for
        // vertex. The second holds the closest place on the seam plus the offset.
        for (const vec3& v : thread->positions()) {
            _linePointOriginal.push_back(v);
            _linePointSealing.push_back((sealingPath ? sealingPath->ClosestPoint(v) : v) +
                                        additionalSealingOffset);
        }
    }
    _sealingStartNeedlePosition = transform().position();
    const Transform* end = _needleSealingFinalPosition.get();
    // Without a final position start and end are equal, so the needle stays put while the thread
    // still tightens.
    _sealingEndNeedlePosition = end ? end->position() : _sealingStartNeedlePosition;
}

void PfToolNeedleSew::_OnNeedleDrag(float percentage) {
    if (_needleTaskType != NeedleTaskType::Sealing) return;
    if (auto listener = OnNeedleSealing) listener(percentage);
}

void PfToolNeedleSew::SetSealingPercentage(float percentage) {
    if (_needleTaskType != NeedleTaskType::Sealing) return;
    const float p = std::clamp(std::isfinite(percentage) ? percentage : 0.0f, 0.0f, 1.0f);
    _UpdateSealing(p);
    LineRenderer* thread = _lineSawString.get();
    if (!thread) return;
    const int last = thread->positionCount() - 1;
    // Blends from the recorded positions, not the current ones, so steps do not add up and a
    // falling percentage loosens the thread again. At 0.5 a vertex is halfway to the seam. The
    // last vertex is left out because _UpdateSealing has put it at the eye.
    for (int i = 0; i < last && static_cast<std::size_t>(i) < _linePointOriginal.size(); ++i)
        thread->SetPosition(i, glm::mix(_linePointOriginal[static_cast<std::size_t>(i)],
                                        _linePointSealing[static_cast<std::size_t>(i)], p));
}

void PfToolNeedleSew::_UpdateSealing(float percentage) {
    if (_needleTaskType != NeedleTaskType::Sealing) return;
    const float k = MyHelper::DampenFactor(_dampenRot, world().time().deltaTime);
    const vec3 q = glm::mix(_sealingStartNeedlePosition, _sealingEndNeedlePosition, percentage);
    // Turns before moving, as in needling, while the way to q still has a length.
    _TurnTowards(q, k);
    transform().SetPosition(q);
    LineRenderer* thread = _lineSawString.get();
    if (thread && thread->positionCount() > 0)
        thread->SetPosition(thread->positionCount() - 1, GetNeedleEyePosition());
}

}  // namespace wb
