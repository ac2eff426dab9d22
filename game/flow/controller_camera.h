#pragma once

#include "engine/camera/free_look_camera.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/frame/later_types.h"

namespace wb {

// Holds the play scene's one free-look camera and the node it orbits; the
// camera views move both. Lives on the play controller's object.
class ControllerCamera final : public Component {
    WB_COMPONENT(ControllerCamera)

    void Fields(FieldVisitor& v) override {
        v("_virtualCamera", _virtualCamera);
        v("_virtualCameraLookAtObject", _virtualCameraLookAtObject);
    }

    // nullptr when unset or gone.
    FreeLookCamera* VirtualCamera() const { return _virtualCamera.get(); }
    Transform* LookAtObjectForVirtualCamera() const { return _virtualCameraLookAtObject.get(); }

    template <class T = ControllerGame>
    void SetController(T* controller) {
        _controllerGame = Ref<Component>(controller);
    }
    template <class T = ControllerGame>
    T* Controller() const {
        return dynamic_cast<T*>(_controllerGame.get());
    }

    // The camera does not follow anything: the offset is kept at zero.
    void SetFollowingOffsetOfVirtualCamera(float, float, float) {}
    vec3 GetFollowingOffsetOfVirtualCamera() const { return vec3(0.0f); }

    // The ControllerCamera of the play controller (the scene object named
    // "Controller") of this world, or nullptr.
    static ControllerCamera* Find(const World& world);

private:
    Ref<FreeLookCamera> _virtualCamera;
    Ref<Transform> _virtualCameraLookAtObject;
    Ref<Component> _controllerGame;
};

}  // namespace wb
