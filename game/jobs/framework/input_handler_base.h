#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace wb {

// Turns the primary pointer into press, drag and release calls for a tool,
// ignoring touches that land on the interface (except elements tagged
// "TagIgnorePointOnGUI"). A handler starts switched off; its tool switches
// it with the tool's usability.
//
// Every frame while switched on: a press (not over the interface) makes the
// handler touched and calls _OnMouseButtonDown, then OnMouseButtonDown; a
// held, touched pointer over no interface and inside the screen's slack calls
// _OnMouseDrag, then OnMouseDrag; a release clears the touch and calls
// _OnMouseButtonUp, then OnMouseButtonUp, even when its press was dropped.
// Then _MyUpdate. A press dropped over the interface skips _MyUpdate too.
class InputHandlerBase : public Component {
public:
    void Fields(FieldVisitor& v) override { v("_ignoreInputOverUI", _ignoreInputOverUI); }

    // Single listeners, set by the tool.
    std::function<void(bool)> OnInputEnabled;
    std::function<void()> OnMouseButtonDown;
    std::function<void()> OnMouseDrag;
    std::function<void()> OnMouseButtonUp;

    // The handler's input switch (not the component's enabled state).
    // Switching off during a touch delivers its release; either way
    // OnInputEnabled hears of it.
    void SetEnabled(bool bEnable);
    bool GetEnabled() const { return _enabled; }

    // Reset for a new job, and tidy up after it; nothing in the base.
    virtual void PrepareInputHandler() {}
    virtual void CleanupInputHandler() {}
    // Ends a touch in progress as if the finger were lifted.
    virtual void CancelInputHandler();

    // A press was accepted and its release has not come yet.
    bool IsTouched() const { return _baseTouched; }
    bool IgnoreInputOverUI() const { return _ignoreInputOverUI; }
    void SetIgnoreInputOverUI(bool value) { _ignoreInputOverUI = value; }

protected:
    virtual void _MyAwake() {}
    virtual void _MyStart() {}
    virtual void _MyUpdate() {}
    // Whether the point is over an interface element that blocks touches.
    virtual bool _PointOverGui(vec2 positionInScreen);
    virtual void _OnMouseButtonDown() {}
    virtual void _OnMouseDrag() {}
    virtual void _OnMouseButtonUp() {}

    void OnCreate() final { _MyAwake(); }
    void OnStart() final { _MyStart(); }
    void OnUpdate() final;

    // The release of a touch: the handler's own operation, then the listener.
    void _DispatchRelease();

    bool _ignoreInputOverUI = true;
    bool _baseTouched = false;
    bool _enabled = false;
};

}  // namespace wb
