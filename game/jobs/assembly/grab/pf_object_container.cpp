/*
 * Gives a drop place its geometry and its highlight. The colour read from the highlight material
 * at creation is what ShowHighlightEffect later puts back, so creation has to come before the
 * first highlight. The position and direction getters answer zero when their markers can't be
 * used.
 */
#include "game/jobs/assembly/grab/pf_object_container.h"

#include "engine/render/material.h"

namespace wb {

void PfObjectContainer::OnCreate() {
    MeshRenderer* renderer = _rendererHighlight.get();
    const Material* material = renderer ? renderer->material() : nullptr;
    if (material) _originalColor = material->color;
}

vec3 PfObjectContainer::GetHitPositionFrom(const Transform* hit) const {
    const vec3 centre = transform().position();
    if (!hit) return centre;
    const vec3 toHit = hit->position() - centre;
    const float d = glm::length(toHit);
    // A zero distance leaves here, for a radius of zero or more, so the division below never sees
    // it. Beyond the radius the way is shortened: distance 2 with radius 0.5 is scaled by 0.25.
    if (d <= _hitRadiusFromCenter) return hit->position();
    return centre + toHit * (_hitRadiusFromCenter / d);
}

void PfObjectContainer::ShowHighlightEffect(bool bShow) {
    if (_isHighlight == bShow) return;
    _isHighlight = bShow;
    MeshRenderer* renderer = _rendererHighlight.get();
    if (Material* material = renderer ? renderer->material() : nullptr)
        material->color = bShow ? _highlightColor : _originalColor;
}

vec3 PfObjectContainer::GetFixedPosition() const {
    const Transform* marker = _fixedPosition.get();
    return _useFixedPosition && marker ? marker->position() : vec3(0.0f);
}

vec3 PfObjectContainer::GetFixedDirection() const {
    const Transform* from = _fixedPosition.get();
    const Transform* to = _fixedDirection.get();
    if (!_useFixedPosition || !from || !to) return vec3(0.0f);
    const vec3 way = to->position() - from->position();
    const float length = glm::length(way);
    return length > 0.0f ? way / length : vec3(0.0f);
}

}  // namespace wb
