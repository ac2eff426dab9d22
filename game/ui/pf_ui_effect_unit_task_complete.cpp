/*
 * Places a particle burst at a screen point held inside margins. The limits are worked out once on
 * creation; SetPosition clamps to them, moves the rectangle and then lines the particles up with
 * it in front of the camera.
 */
#include "game/ui/pf_ui_effect_unit_task_complete.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/ui/ui_system.h"
#include "game/frame/my_helper.h"
#include "game/ui/pool_access.h"
#include "game/ui/ui_placement.h"

namespace wb {

void PfUIEffectUnitTaskComplete::OnCreate() {
    EffectParticleBurst::OnCreate();
    _placement.Capture(gameObject());
    const vec2 screen = UiScreenSize(world());
    // With a gap ratio of 0.1, a screen 1000 wide allows x from 100 to 900.
    _minXPosition = screen.x * _xGapRatio;
    _maxXPosition = screen.x * (1 - _xGapRatio);
    _minYPosition = screen.y * _yGapRatio;
    _maxYPosition = screen.y * (1 - _yGapRatio);
}

void PfUIEffectUnitTaskComplete::SetPosition(vec2 posInScreen) {
    RectTransform* rect = _position.get();
    if (!rect) return;
    // std::clamp needs its low bound no greater than its high one. A ratio of 0.6 on a width of
    // 1000 would give 600 and 400, so the upper bound is raised to 600 and x is always 600.
    const vec2 clamped(std::clamp(posInScreen.x, _minXPosition, std::max(_minXPosition, _maxXPosition)),
                       std::clamp(posInScreen.y, _minYPosition, std::max(_minYPosition, _maxYPosition)));
    SetScreenPoint(rect->transform(), clamped);
    // The particles read their point from the rectangle, so this must follow the move.
    _PlaceParticles();
}

void PfUIEffectUnitTaskComplete::_PlaceParticles() {
    ParticleSystem* particles = _particle.get();
    const Camera* camera = MyHelper::GetCamera(world());
    if (!particles || !camera || !_position) return;
    // A particle system under the canvas would sit at pixel coordinates in
    // the scene; it is put in front of the camera instead.
    PlaceInFrontOfCamera(particles->transform(), *camera, vec2(_position->transform().position()),
                         _distanceFromCamera);
}

void PfUIEffectUnitTaskComplete::ObjectPopuped() {
    _placement.Restore(gameObject());
    StopAllSequences();
}

void PfUIEffectUnitTaskComplete::ObjectReturned() {
    _Cleanup();
}

void PfUIEffectUnitTaskComplete::_ReturnToPool() {
    ReturnToGamePool(_Kind(), *this);
}

}  // namespace wb
