/*
 * Evaluates a spline kept in the object's local space and converts the results to world space with
 * the current transform, so moving the object needs no rebuild. The spline is built on demand
 * inside const calls, which therefore write to the shared cache.
 */
#include "engine/path/path_component.h"

#include "engine/core/game_object.h"

namespace wb {

void PathComponent::SetControlPoints(std::vector<vec3> localPoints, bool closed) {
    _controlPoints = std::move(localPoints);
    _closed = closed;
}

const SplinePath& PathComponent::Spline() const {
    if (_builtFrom != _controlPoints || _builtClosed != _closed) {
        _spline = SplinePath(_controlPoints, _closed, vec3(0, 1, 0), _normals);
        _builtFrom = _controlPoints;
        _builtClosed = _closed;
    }
    return _spline;
}

vec3 PathComponent::PointAt(float position) const {
    return transform().TransformPoint(Spline().PointAt(position, _endOfPath));
}

vec3 PathComponent::DirectionAt(float position) const {
    // Scale changes the length, so the vector is normalized again; a zero vector is returned
    // unchanged.
    const vec3 d = transform().TransformVector(Spline().DirectionAt(position, _endOfPath));
    const float len = glm::length(d);
    return len > 0 ? d / len : d;
}

vec3 PathComponent::NormalAt(float position) const {
    const vec3 n = transform().TransformVector(Spline().NormalAt(position, _endOfPath));
    const float len = glm::length(n);
    return len > 0 ? n / len : n;
}

// The result is in the spline's own measure, not scaled as length() is.
float PathComponent::ClosestPosition(const vec3& worldPoint) const {
    // Closest in local space equals closest in world space only without
    // non-uniform scale; paths are drawn unscaled or uniformly scaled.
    return Spline().ClosestPosition(transform().InverseTransformPoint(worldPoint));
}

float PathComponent::length() const {
    // Averages the absolute scales: exact for uniform scale, approximate otherwise, with (1, 1, 4)
    // giving a factor of 2.
    const vec3 s = transform().lossyScale();
    return Spline().length() * (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.0f;
}

}  // namespace wb
