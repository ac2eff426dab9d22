/*
 * Places a progress burst in front of the camera and returns it to its pool.
 */
#include "game/ui/pf_effect_progress_complete.h"

#include "engine/camera/camera.h"
#include "game/frame/my_helper.h"
#include "game/ui/pool_access.h"
#include "game/ui/ui_placement.h"

namespace wb {

// ShowEffect does not place the burst, so the caller does it here. Without a camera it stays where
// it was.
void PfEffectProgressComplete::SetPositionInScreen(vec2 posInScreen) {
    const Camera* camera = MyHelper::GetCamera(world());
    if (!camera) return;
    PlaceInFrontOfCamera(transform(), *camera, posInScreen, _distanceFromCamera);
}

void PfEffectProgressComplete::_ReturnToPool() {
    ReturnToGamePool(_Kind(), *this);
}

}  // namespace wb
