#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace wb {

class ObstacleRotationByOffset;

// One screw of a screwdriver job. Driving time sinks it from where it stood
// when prepared to its finish marker; it is in once the time reaches
// _neededScrewTime (at once, on its first driving frame, when that is 0 or
// less). It keeps its material when it is in.
class PfScrew final : public Component {
    WB_COMPONENT(PfScrew)

    void Fields(FieldVisitor& v) override {
        v("_neededScrewTime", _neededScrewTime);
        v("_screwFinishPosition", _screwFinishPosition);
        v("_screwRenderer", _screwRenderer);
    }

    // Told once, when the screw is fully in.
    std::function<void(PfScrew*)> OnScrewHitComplete;
    // Told on every driving frame with the share driven, 0 to 1.
    std::function<void(PfScrew*, float)> OnScrewHitting;

    // Records the present position as the start and the marker's as the finish.
    void PrepareScrew();
    void StartRotation();
    void StopRotation();
    // One driving frame; true when this call finished the screw.
    bool AddScrewHitTime(float deltaTime);
    // The share driven, 0 to 1; 0 when _neededScrewTime is 0 or less.
    float GetCurrentScrewStatus() const;
    // The fly-in tween; driving ends it so the driven position stays.
    void SetFlyInTween(Tween flyIn) { _flyIn = flyIn; }

    // The unit vector from the screw to its marker; zero when they meet or
    // there is no marker.
    vec3 ScrewDirection() const;

    bool HasMarker() const { return static_cast<bool>(_screwFinishPosition); }
    bool IsFinished() const { return _finished; }
    float NeededScrewTime() const { return _neededScrewTime; }
    float CurrentScrewHitTime() const { return _currentScrewHitTime; }
    const vec3& OriginalPosition() const { return _originalPosition; }
    const vec3& FinishPosition() const { return _finishPosition; }
    ObstacleRotationByOffset* Rotator() const { return _rotator.get(); }

protected:
    void OnCreate() override;

private:
    void _UpdateScrewPosition(float share);

    float _neededScrewTime = 0.5f;
    Ref<SpriteRenderer> _screwFinishPosition;
    Ref<MeshRenderer> _screwRenderer;
    vec3 _originalPosition{0.0f};
    vec3 _finishPosition{0.0f};
    Ref<ObstacleRotationByOffset> _rotator;
    float _currentScrewHitTime = 0;
    bool _finished = false;
    Tween _flyIn;
};

}  // namespace wb
