#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfToolTransformByDrag;

// Swipe a part into place: it moves from where it was when the job was
// prepared to _objectMoveTo and/or turns to _objectRotateTo (a world or a
// local rotation) with the swipe's progress; the deformation relays on the
// job's object hear the progress too. Completes with accuracy 1 at 1.
//
// Without the part, with neither moving nor turning, with moving but no
// target marker, or with a tool that is not a drag tool, the job is unwired:
// it never completes and shows no hint.
class JobTransformObjectByDrag final : public JobBase {
    WB_COMPONENT(JobTransformObjectByDrag)

    void Fields(FieldVisitor& v) override;
    std::vector<std::string> ContentProblems() const override;

    Sequence CoroutineBeforePrepareJob() override;
    // Also takes the part's placement and its target.
    Sequence CoroutineAfterPrepareJob() override;
    // A touch along the swipe, from the touch object's centre when the swipe
    // must begin on it.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    Transform* ObjectToTransform() const { return _objectToTransform.get(); }
    Transform* ObjectMoveTo() const { return _objectMoveTo.get(); }
    bool TranslateObject() const { return _translateObject; }
    bool RotateObject() const { return _rotateObejct; }
    bool RotateInWorldSpace() const { return _rotateInWorldSpace; }
    const vec3& OriginalPosition() const { return _originalPosition; }
    const vec3& TargetPosition() const { return _targetPosition; }
    const quat& OriginalRotation() const { return _originalRotation; }
    const quat& TargetRotation() const { return _targetRotation; }
    PfToolTransformByDrag* DragTool() const { return _toolRepairByDrag.get(); }
    bool IsWired() const { return static_cast<bool>(_toolRepairByDrag); }

protected:
    void _MyAwake() override;

private:
    void _Listen();
    void _OnDragProgress(float progress);

    Ref<Transform> _objectToTransform;
    bool _translateObject = true;
    Ref<Transform> _objectMoveTo;
    bool _rotateObejct = true;
    bool _rotateInWorldSpace = true;
    vec3 _objectRotateTo{0.0f};
    Ref<PfToolTransformByDrag> _toolRepairByDrag;
    vec3 _originalPosition{0.0f};
    vec3 _targetPosition{0.0f};
    quat _originalRotation = kIdentityQuat;
    quat _targetRotation = kIdentityQuat;
    bool _placementTaken = false;
};

}  // namespace wb
