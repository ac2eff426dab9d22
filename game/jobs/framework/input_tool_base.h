#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

// Makes a transform follow the touch at a fixed depth: far from the camera
// while the finger is down, near when it lifts, at a limited speed. A simple
// stand-alone follower; the jobs' tools use their input handlers instead.
class InputToolBase final : public Component {
    WB_COMPONENT(InputToolBase)

    void Fields(FieldVisitor& v) override {
        v("_tool", _tool);
        v("_toolMoveSpeed", _toolMoveSpeed);
        v("_distanceRangeFromCamera", _distanceRangeFromCamera);
        v("_toolMovingSize", _toolMovingSize);
        v("_enabled", _enabled);
    }

    // Its own input switch (not the component's enabled state).
    void SetEnabled(bool enable) { _enabled = enable; }
    bool GetEnabled() const { return _enabled; }
    const vec3& ToolTargetDestination() const { return _toolTargetDestination; }
    bool IsTouched() const { return _touched; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // The smaller component of the depth range is near, the larger far.
    float _NearDepth() const { return glm::min(_distanceRangeFromCamera.x, _distanceRangeFromCamera.y); }
    float _FarDepth() const { return glm::max(_distanceRangeFromCamera.x, _distanceRangeFromCamera.y); }
    void _AimAt(vec2 pointer, float depth);

    Ref<Transform> _tool;
    float _toolMoveSpeed = 3;
    vec2 _distanceRangeFromCamera{5, 8};
    vec2 _toolMovingSize{3, 3};
    bool _enabled = true;
    bool _touched = false;
    vec2 _screenMoveRange{1080.0f, 1080.0f};
    vec3 _toolTargetDestination{0.0f};
    vec3 _initialScreenPosition{0.0f};
    vec3 _targetScreenPosition{0.0f};
};

// A scene's single InputToolManager: the first registers itself, later ones
// remove their objects.
class InputToolManager final : public Component {
    WB_COMPONENT(InputToolManager)

    // The registered instance, else the first one in the bound world's scenes.
    static InputToolManager* Instance();

protected:
    void OnCreate() override;

private:
    static inline Ref<InputToolManager> _instance;
};

}  // namespace wb
