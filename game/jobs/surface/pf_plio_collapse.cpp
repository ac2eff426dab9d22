/*
 * Pushes vertices out of a sphere, measuring from their base positions rather than from where
 * other modifiers have moved them.
 */
#include "game/jobs/surface/pf_plio_collapse.h"

#include <algorithm>

namespace wb {

void PfPlioCollapse::Fields(FieldVisitor& v) {
    VertexModifier::Fields(v);
    v("_collapseOffset", _collapseOffset);
    v("_collapseRadius", _collapseRadius);
    v("_currentCollapsePercentage", _currentCollapsePercentage);
    v("_curveAlongDistance", _curveAlongDistance);
}

void PfPlioCollapse::SetCurrentCollapsePercentage(float percentage) {
    // NaN fails the comparison and becomes 0.
    Change(_currentCollapsePercentage, percentage >= 0.0f ? std::min(percentage, 1.0f) : 0.0f);
}

void PfPlioCollapse::SetCurveAlongDistance(const AnimationCurve& curve) {
    if (curve.empty()) return;
    _curveAlongDistance = curve;
}

vec3 PfPlioCollapse::MapPoint(const vec3& original, const vec3& current) const {
    const vec3 fromCentre = original - _collapseOffset;
    const float distance = glm::length(fromCentre);
    if (distance > _collapseRadius) return current;
    // The point at the centre has no direction and stays there.
    const vec3 direction = distance > 0.0f ? fromCentre / distance : vec3(0.0f);
    const vec3 onSphere = _collapseOffset + direction * _collapseRadius;
    // With radius 2, a point 1 from the centre goes to 1.5 at percentage 0.5. Starting from
    // original drops earlier modifiers' movement inside the sphere, even at 0.
    return glm::mix(original, onSphere, _currentCollapsePercentage);
}

}  // namespace wb
