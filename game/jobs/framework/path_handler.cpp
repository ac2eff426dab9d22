/*
 * Moves an object along a path by turning elapsed time into a share from 0 to 1 and placing it at
 * that share. StartMoving puts it on the start at once; OnUpdate then advances it until the share
 * reaches 1 and stops.
 */
#include "game/jobs/framework/path_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/orbit_rig.h"
#include "engine/core/world.h"

namespace wb {

void PathHandler::StartMoving(float duration) {
    _durationMoving = duration;
    _timeElapsed = 0;
    _moving = true;
    _PlaceAt(0);
}

void PathHandler::_PlaceAt(float t) {
    const PathComponent* path = _pathObject.get();
    if (!path) return;
    const float clamped = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    Transform& self = transform();
    self.SetPosition(path->PointAt(clamped));
    const vec3 direction = path->DirectionAt(clamped);
    // A path without length has no direction to look along.
    if (glm::length(direction) > 1e-6f) self.SetRotation(LookRotation(direction, vec3(0, 1, 0)));
}

void PathHandler::OnUpdate() {
    if (!_moving) return;
    _timeElapsed += world().time().deltaTime;
    // A duration of zero or less gives share 1, so the move ends on its first update instead of
    // dividing by zero.
    const float t = _durationMoving > 0 ? std::clamp(_timeElapsed / _durationMoving, 0.0f, 1.0f) : 1.0f;
    _PlaceAt(t);
    if (t < 1.0f) return;
    _moving = false;
    _durationMoving = 0.001f;
    _timeElapsed = 0;
}

}  // namespace wb
