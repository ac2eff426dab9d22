/*
 * Turns hammer blows into movement along the straight line between two recorded world positions.
 * PrepareNail has to run before the first blow because it fixes both ends; OnCreate calls it when
 * a marker and a renderer are set. Each counted blow then places the nail from the hit count
 * instead of adding a step to where it stands, so a half-finished fly-in cannot shift the result.
 */
#include "game/jobs/assembly/pf_nail.h"

#include <algorithm>

#include "engine/render/renderable_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame/managers.h"
#include "game/frame/material_manager.h"

namespace wb {

void PfNail::OnCreate() {
    SpriteRenderer* marker = _nailFinishPosition.get();
    if (!marker || !_nailRenderer) return;
    // PrepareNail still reads the marker's transform after this; the marker is needed as a
    // position, not as a picture.
    marker->gameObject().SetActive(false);
    PrepareNail();
}

void PfNail::PrepareNail() {
    _originalPosition = transform().position();
    // Without a marker the nail has nowhere to go: it stays where it is.
    const SpriteRenderer* marker = _nailFinishPosition.get();
    _finishPosition = marker ? marker->transform().position() : _originalPosition;
}

vec3 PfNail::NailDirection() const {
    const SpriteRenderer* marker = _nailFinishPosition.get();
    if (!marker) return vec3(0.0f);
    const vec3 toMarker = marker->transform().position() - transform().position();
    const float length = glm::length(toMarker);
    // Two coinciding points give length 0, and dividing by it would yield NaN components.
    return length > 0.0f ? toMarker / length : vec3(0.0f);
}

bool PfNail::ApplyHammerHit() {
    _flyIn.Kill();
    // The count keeps rising past the needed number, so IsFinished stays true and surplus blows
    // leave at the next check.
    ++_currentHammerHitCount;
    if (_currentHammerHitCount > _neededHammerHitCount) return false;
    _UpdateNailPosition();
    if (_currentHammerHitCount < _neededHammerHitCount) {
        // Calling a copy keeps the callable alive even if the listener replaces OnHammerHit while
        // it runs.
        if (auto listener = OnHammerHit) listener(this, false);
        return false;
    }
    if (MeshRenderer* renderer = _nailRenderer.get()) {
        Managers* host = Managers::Instance();
        const MaterialManager* materials = host ? host->Materials() : nullptr;
        if (materials && materials->materialFinishedJobCommon)
            renderer->SetSharedMaterial(materials->materialFinishedJobCommon);
    }
    if (auto listener = OnHammerHit) listener(this, true);
    return true;
}

void PfNail::_UpdateNailPosition() {
    // With 5 needed hits, the second gives 2 / 5 = 0.4, which puts the nail 40% of the way to the
    // finish.
    const float share = _neededHammerHitCount > 0 ? static_cast<float>(_currentHammerHitCount) /
                                                        static_cast<float>(_neededHammerHitCount)
                                                  : 1.0f;
    transform().SetPosition(glm::mix(_originalPosition, _finishPosition, std::clamp(share, 0.0f, 1.0f)));
}

}  // namespace wb
