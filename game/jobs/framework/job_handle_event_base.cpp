/*
 * Plays the scripted changes around a job: showing, hiding, moving, turning and switching
 * colliders. On creation the empty curves are filled and the return positions recorded; later each
 * half goes through the same coroutine, which starts all its effects in one frame and then waits
 * once. Moves with offset curves run as sequences of this component, while returns and rotations
 * are handed to the tween service. The recorded positions pair with their settings by index, so
 * they must be recorded again when those entries change.
 */
#include "game/jobs/framework/job_handle_event_base.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_system.h"

namespace wb {

// Both halves use the same struct, so the prefix in the field name tells them apart in templates.
// The recorded original positions are run-time state and are left out.
void JobHandleEventBase::Fields(FieldVisitor& v) {
    v("_runAsynchronous", _runAsynchronous);
    v("_prepareMovingObject", _prepare.movingObject);
    v("_prepareMoveToOriginal", _prepare.moveToOriginal);
    v("_prepareRotatingObject", _prepare.rotatingObject);
    v("_prepareVisibleObjects", _prepare.visibleObjects);
    v("_prepareInvisibleObjects", _prepare.invisibleObjects);
    v("_prepareEnableCollider", _prepare.enableCollider);
    v("_prepareDisableCollider", _prepare.disableCollider);
    v("_finishMovingObject", _finish.movingObject);
    v("_finishMoveToOriginal", _finish.moveToOriginal);
    v("_finishRotatingObject", _finish.rotatingObject);
    v("_finishVisibleObjects", _finish.visibleObjects);
    v("_finishInvisibleObjects", _finish.invisibleObjects);
    v("_finishEnableCollider", _finish.enableCollider);
    v("_finishDisableCollider", _finish.disableCollider);
}

void JobHandleEventBase::OnCreate() {
    _FillEmptyCurves(_prepare);
    _FillEmptyCurves(_finish);
    RecordOriginalPositions();
}

void JobHandleEventBase::RecordOriginalPositions() {
    _RecordOriginalPositions(_prepare);
    _RecordOriginalPositions(_finish);
}

void JobHandleEventBase::_RecordOriginalPositions(Half& half) {
    // Cleared first so that recording can be repeated. Each entry pushes exactly one element, even
    // without an object, because position i must belong to entry i.
    half.moveToOriginalPosition.clear();
    for (const MoveOriginalPositionInformation& info : half.moveToOriginal) {
        // An entry that selects by parameter id finds an object only if one is stored by now.
        // Otherwise it stays none, and the half skips it even when an object is stored under that
        // id later.
        const GameObject* object = info.moveObject.CurrentObject();
        half.moveToOriginalPosition.push_back(object ? std::optional(object->transform().position())
                                                     : std::nullopt);
    }
}

void JobHandleEventBase::_FillEmptyCurves(Half& half) {
    // A curve without keys would offset nothing anyway, but keep it a proper line.
    for (MoveInformation& move : half.movingObject)
        for (AnimationCurve* curve : {&move.moveOffsetCurveX, &move.moveOffsetCurveY, &move.moveOffsetCurveZ})
            if (curve->empty()) *curve = NoOffsetCurve();
}

Sequence JobHandleEventBase::_CoroutineHandle(Half& half) {
    World& w = world();
    TweenSystem* tweens = w.GetService<TweenSystem>();

    // Showing comes first and hiding after the moves are started, so an object in both lists ends
    // up hidden.
    for (const ObjectSelector& selector : half.visibleObjects)
        if (GameObject* object = selector.CurrentObject()) object->SetActive(true);

    float waitTime = 0;
    for (const MoveInformation& move : half.movingObject) {
        // Counted before the object is looked up, so a move without an object still holds the job.
        // With a duration of 2 and a delay of 0.5 the half waits at least 2.5 seconds either way.
        waitTime = std::max(waitTime, move.moveDuration + move.moveDelay);
        GameObject* object = move.moveObject.CurrentObject();
        if (!object) continue;
        // Read when the half starts, not when the delay ends. A delayed move later sets the object
        // back to a start worked out from this position, whatever moved it in between.
        const vec3 position = object->transform().position();
        vec3 from{0.0f}, to{0.0f};
        switch (move.method) {
            case MoveInformationMethod::MoveToTargetObject:
                // Without a destination there is nowhere to go.
                if (!move.targetPosition) continue;
                from = position;
                // The destination is read once, so the move does not follow a target that moves
                // afterwards.
                to = move.targetPosition->position();
                break;
            case MoveInformationMethod::MoveByDirection:
            case MoveInformationMethod::MoveByWorldSpace: {
                const vec3 offset = move.method == MoveInformationMethod::MoveByDirection
                                        ? MyHelper::GetDirectionFromPositionByCamera(
                                              MyHelper::GetCamera(w), position, move.moveDirection) *
                                              move.moveMagnitude
                                        : move.moveOffsetInWorld;
                // With the object at x = 5 and an offset of 2, a plain move goes from 5 to 7. With
                // isMovingFrom the object jumps to 7 when its move begins and slides back to 5.
                from = move.isMovingFrom ? position + offset : position;
                to = move.isMovingFrom ? position : position + offset;
                break;
            }
        }
        StartSequence(_CoroutineMove(Ref<Transform>(object->transform()), from, to, move.moveDuration,
                                     move.moveDelay, move.moveOffsetCurveX, move.moveOffsetCurveY,
                                     move.moveOffsetCurveZ));
    }

    // The settings can be changed through prepare() and finish() after the recording, so the two
    // lists may differ in length. Only entries that have a recorded slot are run.
    const std::size_t recorded = std::min(half.moveToOriginal.size(), half.moveToOriginalPosition.size());
    for (std::size_t i = 0; i < recorded; ++i) {
        GameObject* object = half.moveToOriginal[i].moveObject.CurrentObject();
        if (!object || !half.moveToOriginalPosition[i] || !tweens) continue;
        // This duration does not enter waitTime: a half that only sends objects back ends at once
        // while they are still on their way.
        tweens->DoMove(object->transform(), *half.moveToOriginalPosition[i],
                       half.moveToOriginal[i].moveDuration);
    }

    for (const RotateInformation& rotate : half.rotatingObject) {
        // Only the duration counts: a delayed rotation may end after the half's wait.
        waitTime = std::max(waitTime, rotate.rotateDuration);
        GameObject* object = rotate.rotateObject.CurrentObject();
        if (!object || !tweens) continue;
        Transform& t = object->transform();
        quat target = QuatFromEuler(rotate.rotateAngle);
        if (rotate.useOffset) target = t.rotation() * target;
        Tween tween = rotate.localSpace ? tweens->DoLocalRotate(t, target, rotate.rotateDuration)
                                        : tweens->DoRotate(t, target, rotate.rotateDuration);
        tween.SetDelay(rotate.rotateDelay);
    }

    for (const ObjectSelector& selector : half.invisibleObjects)
        if (GameObject* object = selector.CurrentObject()) object->SetActive(false);
    for (const ObjectSelector& selector : half.enableCollider)
        if (GameObject* object = selector.CurrentObject()) _EnableColliderRecursive(*object, true);
    // Runs after the enabling pass, so a half can switch a whole tree on and then one branch of it
    // off again.
    for (const ObjectSelector& selector : half.disableCollider)
        if (GameObject* object = selector.CurrentObject()) _EnableColliderRecursive(*object, false);

    // A half without any timed move or rotation ends in the frame it started.
    if (waitTime > 0) co_await WaitSeconds{waitTime};
}

// Goes down the whole tree, and an object without a collider does not stop the descent to its
// children.
void JobHandleEventBase::_EnableColliderRecursive(GameObject& col, bool bEnable) {
    if (Collider* collider = col.GetComponent<Collider>()) collider->SetEnabled(bEnable);
    for (std::size_t i = 0; i < col.childCount(); ++i) _EnableColliderRecursive(col.child(i), bEnable);
}

// Moves along the straight line from posFrom to posTo and adds the curve offsets on top. The
// curves are taken by value, so the sequence keeps its own copies across frames.
Sequence JobHandleEventBase::_CoroutineMove(Ref<Transform> moveObject, vec3 posFrom, vec3 posTo,
                                            float moveDuration, float moveDelay, AnimationCurve offsetX,
                                            AnimationCurve offsetY, AnimationCurve offsetZ) {
    // Runs on this component, so `this` outlives every step.
    if (moveDelay > 0) co_await WaitSeconds{moveDelay};
    // The object may be destroyed during the delay, and likewise between two steps below, so the
    // weak reference is tested after each wait.
    if (!moveObject) co_return;
    moveObject->SetPosition(posFrom);
    float elapsed = 0;
    for (;;) {
        // Time is added before the first step, so posFrom is already left behind in the frame the
        // move begins. With a duration of 1 and frames of 0.25 the steps are at t = 0.25, 0.5,
        // 0.75 and 1.
        elapsed += world().time().deltaTime;
        // A zero duration gives t = 1 at once, so the object is placed at its end in a single
        // step, without a division by zero.
        const float t = moveDuration > 0 ? std::clamp(elapsed / moveDuration, 0.0f, 1.0f) : 1.0f;
        const vec3 offset(offsetX.Evaluate(t), offsetY.Evaluate(t), offsetZ.Evaluate(t));
        moveObject->SetPosition(glm::mix(posFrom, posTo, t) + offset);
        if (t >= 1.0f) break;
        // One step a frame, after the frame is drawn.
        co_await NextFrame{};
        co_await EndOfFrame{};
        if (!moveObject) co_return;
    }
}

}  // namespace wb
