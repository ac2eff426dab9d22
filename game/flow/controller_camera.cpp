#include "game/flow/controller_camera.h"

#include "game/frame/afx_global.h"

namespace wb {

ControllerCamera* ControllerCamera::Find(const World& world) {
    // Searched on every call: the controller and its scene come and go.
    return AfxGlobal::FindControllerGame<ControllerCamera>(world);
}

}  // namespace wb
