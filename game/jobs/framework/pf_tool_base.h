#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

// The tool a job works with (hammer, screwdriver, brush, hand): shown and
// hidden by its job, turned to look along the camera's view, switched usable
// or not, and offsetting the touch point so the tool is not hidden under the
// finger. It owns one input handler, normally on its own object.
//
// A tool without an input handler skips its own set-up (_MyAwake), and the
// operations that reach the handler skip it.
class PfToolBase : public Component {
public:
    void Fields(FieldVisitor& v) override {
        v("_lookAtTargetAtBeginning", _lookAtTargetAtBeginning);
        v("_touchSimulatedOffsetRatio", _touchSimulatedOffsetRatio);
        v("_inputHandler", _inputHandler);
    }

    // Prepares the handler for a new job (before the tool is shown).
    void InitializeTool();
    // Stores the flag and switches the handler with it.
    void SetToolUsable(bool bUsable);
    bool GetToolUsable() const { return _isToolUsable; }
    // Without the effect: (de)activates at once and faces along the view.
    // With it: slides in from the left (or out to the right) by 5 units over
    // `duration`; a hidden tool is deactivated 0.1 s after its slide.
    void ShowTool(bool bShow, bool bEffect, float duration);
    // The point the tool works at for a finger at mousePosition: shifted by
    // the offset ratio times the shorter screen side.
    vec2 GetTouchSimulatedPosition(vec2 mousePosition) const;

    // Puts the tool where it starts the job; ends at once in the base.
    virtual Sequence MoveToInitialPosition();
    // Tidies the handler up after the job; overrides run this too.
    virtual void Cleanup();

    InputHandlerBase* InputHandler() const { return _inputHandler.get(); }
    vec2 TouchSimulatedOffsetRatio() const { return _touchSimulatedOffsetRatio; }
    float MinScreenSize() const { return _minScreenSize; }
    bool LookAtTargetAtBeginning() const { return _lookAtTargetAtBeginning; }

protected:
    virtual void _MyAwake() {}
    virtual void _MyStart() {}
    virtual void _MyUpdate() {}

    void OnCreate() final;
    void OnStart() final { _MyStart(); }
    void OnUpdate() final { _MyUpdate(); }

    InputHandlerBase* _FindInputHandler();

    bool _lookAtTargetAtBeginning = false;
    vec2 _touchSimulatedOffsetRatio{-0.1f, 0.1f};
    Ref<InputHandlerBase> _inputHandler;
    bool _isToolUsable = false;
    // The default screen's width until the tool is created.
    float _minScreenSize = 1080.0f;

private:
    // Faces the tool along the camera ray through its screen point, when asked to.
    void _SetToolDirection();
};

// A tool with no behaviour of its own.
class PfToolEmpty final : public PfToolBase {
    WB_COMPONENT(PfToolEmpty)
};

}  // namespace wb
