#pragma once

#include "engine/core/component.h"

namespace wb {

// Base of the tutorials a job shows every time it starts. Once started it
// runs its own frame step and, when set to, vanishes on the first touch.
// With `_pauseTime` the game stands still while it is shown.
class TutorialBase : public Component {
public:
    void Fields(FieldVisitor& v) override {
        v("_destroyOnMouseTouch", _destroyOnMouseTouch);
        v("_pauseTime", _pauseTime, FieldRange::Duration());
    }

    bool DestroyOnMouseTouch() const { return _destroyOnMouseTouch; }
    void SetDestroyOnMouseTouch(bool destroy) { _destroyOnMouseTouch = destroy; }
    bool IsStarted() const { return _started; }

    virtual void StartTutorial() { _started = true; }

protected:
    virtual void _MyAwake() {}
    virtual void _MyStart() {}
    virtual void _MyUpdate() {}

    void OnCreate() override { _MyAwake(); }
    void OnStart() override { _MyStart(); }
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The finger went down in this frame.
    bool _TouchedThisFrame() const;
    float _UnscaledDeltaTime() const;

    bool _destroyOnMouseTouch = true;
    bool _pauseTime = false;
    bool _started = false;
};

}  // namespace wb
