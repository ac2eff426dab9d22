/*
 * Turns a target by steering a goal rotation from the finger's distance to the screen's centre and
 * easing the target towards that goal. OnCreate finds the tool and measures the screen; OnUpdate
 * does the rest each frame, and only while the tool is usable.
 */
#include "game/jobs/framework/rotate_object_on_input_position.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/frame/my_helper.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

// The keys keep the speed near zero up to 0.7 of the range, then raise it steeply to full at 1.
RotateObjectOnInputPosition::RotateObjectOnInputPosition()
    : _curveRotationSpeedRatio(std::vector<Keyframe>{{0.0f, 0.0f, 0.0f, 0.0f},
                                                     {0.7f, 0.0f, -0.003258022f, -0.003258022f},
                                                     {1.0f, 1.0f, 3.735853f, 3.735853f}}) {}

void RotateObjectOnInputPosition::OnCreate() {
    const Transform* target = _targetObject.get();
    if (_enableRotatingTarget && !target) return;
    _tool = Ref<PfToolBase>(gameObject().GetComponent<PfToolBase>());
    if (target) {
        _originalLocalRotation = target->localRotation();
        _targetLocalRotation = _originalLocalRotation;
    }
    const vec2 screen = MyHelper::ScreenSize(world());
    _xCenter = 0.5f * screen.x;
    // On a screen 1080 wide with the default ratio of 0.4 this is 216 pixels either side of the
    // centre at 540.
    _xMaxDistance = _maxXRatio * 0.5f * screen.x;
}

void RotateObjectOnInputPosition::OnUpdate() {
    const PfToolBase* tool = _tool.get();
    Transform* target = _targetObject.get();
    const Pointer* pointer = world().GetService<Pointer>();
    if (!_enableRotatingTarget || !tool || !tool->GetToolUsable() || !target || !pointer) return;
    // Presses are noticed only while the tool is usable, as the checks above return first.
    if (pointer->pressedThisFrame()) _touched = true;
    const float dt = world().time().deltaTime;
    if (_touched && pointer->held() && _xMaxDistance > 0) {
        // Signed share measured from the tool's shifted point, not the finger: x = 648 gives (648
        // - 540) / 216 = 0.5. The curve takes its size, copysign restores its side.
        const float r = (tool->GetTouchSimulatedPosition(pointer->position()).x - _xCenter) / _xMaxDistance;
        const float ratio = _curveRotationSpeedRatio.Evaluate(std::fabs(r));
        _currentRotationSpeed = std::copysign(_rotationMaxSpeed * ratio, r);
        _targetLocalRotation = glm::normalize(
            _targetLocalRotation * glm::angleAxis(glm::radians(_currentRotationSpeed * dt), vec3(0, 1, 0)));
    } else {
        _currentRotationSpeed = 0;
    }
    // Runs without a touch too, so the target goes on easing to its goal after the finger lifts.
    target->SetLocalRotation(glm::slerp(target->localRotation(), _targetLocalRotation,
                                        MyHelper::DampenFactor(_dampenRotating, dt)));
    if (pointer->releasedThisFrame()) _touched = false;
}

}  // namespace wb
