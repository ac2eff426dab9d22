/*
 * Plays particles in front of the camera and times its own return to the pool. ShowEffect places
 * and restarts them, then starts the sequence that later stops them and gives the object back.
 */
#include "game/ui/pf_ui_effect_level_succeeded.h"

#include "engine/camera/camera.h"
#include "game/frame/my_helper.h"
#include "game/ui/effect_particles.h"
#include "game/ui/pool_access.h"
#include "game/ui/ui_placement.h"

namespace wb {

void PfUIEffectLevelSucceeded::ShowEffect() {
    if (const Camera* camera = MyHelper::GetCamera(world()))
        PlaceInFrontOfCamera(transform(), *camera, _viewportPosition * camera->pixelSize(),
                             _distanceFromCamera);
    StopParticles(_particle.get());
    PlayParticles(_particle.get());
    // A release left from an earlier call would return the object in the middle of the new show.
    StopAllSequences();
    StartSequence(_CoroutineRelease());
}

Sequence PfUIEffectLevelSucceeded::_CoroutineRelease() {
    if (_duration > 0) co_await WaitSeconds{_duration};
    co_await WaitSeconds{2.5f};
    StopParticles(_particle.get());
    ReturnToGamePool(PrefabKind::PfUIEffectLevelSucceeded, *this);
}

void PfUIEffectLevelSucceeded::ObjectPopuped() {
    StopAllSequences();
}

void PfUIEffectLevelSucceeded::ObjectReturned() {
    StopParticles(_particle.get(), true);
}

}  // namespace wb
