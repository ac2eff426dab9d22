/*
 * Turns accumulated driving time into a position between a recorded start and finish. PrepareScrew
 * fixes both ends, AddScrewHitTime advances the time and tells the listeners, and the rotation
 * calls pass through to the rotator found in OnCreate. The ends are stored world positions, so a
 * screw moved before driving has to be prepared again.
 */
#include "game/jobs/assembly/screwdriver/pf_screw.h"

#include <algorithm>

#include "game/jobs/framework/obstacle_rotation_by_offset.h"

namespace wb {

void PfScrew::OnCreate() {
    SpriteRenderer* marker = _screwFinishPosition.get();
    if (!marker || !_screwRenderer) return;
    _rotator = Ref<ObstacleRotationByOffset>(gameObject().GetComponent<ObstacleRotationByOffset>());
    if (!_rotator) return;
    marker->gameObject().SetActive(false);
    PrepareScrew();
}

void PfScrew::PrepareScrew() {
    _originalPosition = transform().position();
    const SpriteRenderer* marker = _screwFinishPosition.get();
    _finishPosition = marker ? marker->transform().position() : _originalPosition;
}

vec3 PfScrew::ScrewDirection() const {
    const SpriteRenderer* marker = _screwFinishPosition.get();
    if (!marker) return vec3(0.0f);
    const vec3 toMarker = marker->transform().position() - transform().position();
    const float length = glm::length(toMarker);
    return length > 0.0f ? toMarker / length : vec3(0.0f);
}

void PfScrew::StartRotation() {
    if (ObstacleRotationByOffset* rotator = _rotator.get()) rotator->StartRotation();
}

void PfScrew::StopRotation() {
    if (ObstacleRotationByOffset* rotator = _rotator.get()) rotator->StopRotation();
}

float PfScrew::GetCurrentScrewStatus() const {
    if (!(_neededScrewTime > 0)) return 0.0f;
    return std::clamp(_currentScrewHitTime / _neededScrewTime, 0.0f, 1.0f);
}

bool PfScrew::AddScrewHitTime(float deltaTime) {
    if (_finished) return false;
    // A running fly-in would overwrite the position set below.
    _flyIn.Kill();
    _currentScrewHitTime += deltaTime;
    // A screw that needs no time is in on its first driving frame.
    const float share =
        _neededScrewTime > 0 ? std::clamp(_currentScrewHitTime / _neededScrewTime, 0.0f, 1.0f) : 1.0f;
    // After 0.25 s of a needed 0.5 s the share is 0.5, halfway to the marker.
    _UpdateScrewPosition(share);
    const Ref<PfScrew> self(this);
    if (auto listener = OnScrewHitting) listener(this, share);
    // The listener may have removed this screw, so self is tested before any member is touched.
    if (!self || share < 1.0f) return false;
    // Set before the listener runs, so a nested call returns false and completion is told once.
    _finished = true;
    if (auto listener = OnScrewHitComplete) listener(this);
    return true;
}

void PfScrew::_UpdateScrewPosition(float share) {
    transform().SetPosition(glm::mix(_originalPosition, _finishPosition, share));
}

}  // namespace wb
