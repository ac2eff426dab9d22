#pragma once

#include <optional>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/jobs/framework/move_information.h"

namespace wb {

// The scripted moves beside one job: a prepare half that the job runs after
// its preparation (parts slide into reach, boards turn to the camera, lids
// hide, colliders of finished parts switch off) and a finish half after the
// job. A job's object may carry several; each runs in order (the job waits
// for it) or alongside the others.
class JobHandleEventBase : public Component {
    WB_COMPONENT(JobHandleEventBase)

    // The settings of one half.
    struct Half {
        std::vector<MoveInformation> movingObject;
        std::vector<MoveOriginalPositionInformation> moveToOriginal;
        std::vector<RotateInformation> rotatingObject;
        std::vector<ObjectSelector> visibleObjects;
        std::vector<ObjectSelector> invisibleObjects;
        std::vector<ObjectSelector> enableCollider;
        std::vector<ObjectSelector> disableCollider;
        // Where each moveToOriginal object stood when the level was created;
        // none for an entry whose object was not there.
        std::vector<std::optional<vec3>> moveToOriginalPosition;
    };

    void Fields(FieldVisitor& v) override;

    // Run the half: everything starts in this frame, then the sequence waits
    // for the longest move (duration plus delay) or rotation (duration only).
    // Moves, tweens and delayed rotations may outlast that wait.
    Sequence CoroutineHandlePrepare() { return _CoroutineHandle(_prepare); }
    Sequence CoroutineHandleFinish() { return _CoroutineHandle(_finish); }

    bool IsRunAsynchronous() const { return _runAsynchronous; }
    void SetRunAsynchronous(bool value) { _runAsynchronous = value; }

    Half& prepare() { return _prepare; }
    Half& finish() { return _finish; }
    const Half& prepare() const { return _prepare; }
    const Half& finish() const { return _finish; }

    // Records where the move-to-original objects of both halves stand now
    // (done once on creation, before any job moved anything).
    void RecordOriginalPositions();

protected:
    void OnCreate() override;

private:
    Sequence _CoroutineHandle(Half& half);
    // The object's first collider, and those of all its descendants, on or off.
    static void _EnableColliderRecursive(GameObject& col, bool bEnable);
    Sequence _CoroutineMove(Ref<Transform> moveObject, vec3 posFrom, vec3 posTo, float moveDuration,
                            float moveDelay, AnimationCurve offsetX, AnimationCurve offsetY,
                            AnimationCurve offsetZ);
    static void _RecordOriginalPositions(Half& half);
    static void _FillEmptyCurves(Half& half);

    bool _runAsynchronous = false;
    Half _prepare;
    Half _finish;
};

}  // namespace wb
