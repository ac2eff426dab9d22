/*
 * Turns the object towards a target a little each frame, in a sequence that ends once it faces
 * within one degree, the target is gone or both share a position.
 */
#include "game/ui/util_transform_source_code.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace wb {

void UtilTransformSourceCode::TurnToLookAtTarget(Transform* target) {
    // Two turns at once would both write the rotation. A null target thus just stops the current
    // one.
    if (_turning) StopSequence(_turning);
    if (!target) return;
    _turning = StartSequence(_Turn(Ref<Transform>(target)));
}

Sequence UtilTransformSourceCode::_Turn(Ref<Transform> target) {
    constexpr float kDone = glm::radians(1.0f);
    for (;;) {
        const Transform* goal = target.get();
        if (!goal) co_return;
        const vec3 forward = transform().forward();
        const vec3 toTarget = goal->position() - transform().position();
        const float length = glm::length(toTarget);
        if (length < 1e-6f) co_return;
        const vec3 wanted = toTarget / length;
        // Rounding can push the dot product past 1, where acos gives NaN.
        const float angle = std::acos(std::clamp(glm::dot(forward, wanted), -1.0f, 1.0f));
        if (angle < kDone) co_return;
        vec3 axis = glm::cross(forward, wanted);
        if (glm::length(axis) < 1e-6f) axis = transform().up();  // straight behind: turn about up
        // Two radians a second, so 0.04 in a 0.02 second frame, and never past the target.
        const float step = std::min(angle, 2.0f * world().time().deltaTime);
        transform().SetRotation(glm::angleAxis(step, glm::normalize(axis)) * transform().rotation());
        co_await NextFrame{};
    }
}

}  // namespace wb
