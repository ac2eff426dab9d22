#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class Camera;

// Follows the primary pointer while a level is played: where it went down,
// whether it is still down and where it was last frame. The tools read the
// pointer through their own input handlers; this only keeps the scene's
// view of the touch.
class ControllerInput final : public Component {
    WB_COMPONENT(ControllerInput)

    bool touchDowned = false;

    // Pixels, origin at the bottom left.
    vec2 touchDownPosition() const { return _touchDownPosition; }
    vec2 last() const { return _last; }
    float ratioX() const { return _ratioX; }
    float ratioY() const { return _ratioY; }
    // The scene's main camera when the component was created; nullptr without one.
    Camera* camera() const { return _camera.get(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<Camera> _camera;
    vec2 _touchDownPosition{0.0f};
    float _ratioX = 1;
    float _ratioY = 1;
    vec2 _last{0.0f};
};

}  // namespace wb
