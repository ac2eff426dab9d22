/*
 * Each late pass, only the rig that Live picks writes its pose, to the main camera's transform or,
 * without a usable camera, to its own.
 */
#include "engine/camera/free_look_camera.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"

namespace wb {

CameraPose FreeLookCamera::Pose() const {
    if (const Transform* target = _lookAt.get())
        return EvaluateFreeLook(_rig, target->position(), target->rotation());
    return {transform().position(), transform().rotation()};
}

FreeLookCamera* FreeLookCamera::Live(World& world) {
    FreeLookCamera* best = nullptr;
    // The strict comparison keeps the rig found first when priorities tie, so two rigs at 10 never
    // both drive.
    for (FreeLookCamera* rig : world.FindComponents<FreeLookCamera>())
        if (rig->enabled() && (!best || rig->_priority > best->_priority)) best = rig;
    return best;
}

void FreeLookCamera::OnLateUpdate() {
    if (Live(world()) != this) return;
    const CameraPose pose = Pose();
    Camera* camera = Camera::main(world());
    Transform& target = camera ? camera->transform() : transform();
    target.SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace wb
