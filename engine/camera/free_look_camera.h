#pragma once

#include "engine/camera/orbit_rig.h"
#include "engine/core/component.h"

namespace wb {

// The free-look rig in a scene: three orbits around a look-at node, steered
// by its X and Y axes. Every late pass it puts the main camera (or its own
// object when there is no camera) at the rig's pose, with no damping of its
// own, so whatever moves the axes or the look-at node moves the view.
class FreeLookCamera final : public Component {
    WB_COMPONENT(FreeLookCamera)

    void Fields(FieldVisitor& v) override {
        v("rig", _rig);
        v("lookAt", _lookAt);
        v("priority", _priority);
    }

    FreeLookRig& rig() { return _rig; }
    const FreeLookRig& rig() const { return _rig; }
    void SetLookAt(Transform* lookAt) { _lookAt = Ref<Transform>(lookAt); }
    Transform* lookAt() const { return _lookAt.get(); }
    int priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // The pose the rig asks for now; without a look-at node, its own placement.
    CameraPose Pose() const;
    // Of the enabled rigs, the one with the highest priority drives the camera.
    static FreeLookCamera* Live(World& world);

protected:
    void OnLateUpdate() override;

private:
    FreeLookRig _rig;
    Ref<Transform> _lookAt;
    int _priority = 10;
};

}  // namespace wb
