#pragma once

#include "engine/core/ref.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/surface/surface_tool_motion.h"

namespace wb {

class InputHandlerMoveOnCollider;

// A tool that follows the finger over the piece through the move-on-surface
// handler on its own object (spray can, cleaner, grinder, glue): the handler's
// events come to the hooks below, its position moves the tool by the motion
// settings, and the job starts with the tool under the screen centre.
class PfToolOnSurface : public PfToolBase {
public:
    Sequence MoveToInitialPosition() override;

    InputHandlerMoveOnCollider* InputHandlerOnCollider() const { return _inputHandlerOnCollider.get(); }
    const vec3& LocalOffset() const { return _motion.localOffset; }
    void SetLocalOffset(const vec3& offset) { _motion.localOffset = offset; }
    const vec3& SimulatedOffset() const { return _motion.simulatedOffset; }
    void SetSimulatedOffset(const vec3& offset) { _motion.simulatedOffset = offset; }
    const vec3& SimulatedKeyOffset() const { return _motion.simulatedKeyOffset; }
    void SetSimulatedKeyOffset(const vec3& offset) { _motion.simulatedKeyOffset = offset; }
    float SimulatedDampening() const { return _motion.simulatedDampening; }
    void SetSimulatedDampening(float dampening) { _motion.simulatedDampening = dampening; }

protected:
    // Takes the handler on this object and routes its events to the hooks;
    // false (and nothing wired) without one.
    bool _WireSurfaceHandler();

    virtual void _OnCollisionHit(InputHandlerMoveOnCollider& handler, const vec3& hitPoint,
                                 const vec3& normal);
    virtual void _OnCollisionExit() {}
    virtual void _OnMouseButtonDown() {}
    virtual void _OnMouseDrag() {}
    virtual void _OnMouseButtonUp() {}

    SurfaceToolMotion _motion;

private:
    void _OnUpdatePosition(InputHandlerMoveOnCollider& handler);

    Ref<InputHandlerMoveOnCollider> _inputHandlerOnCollider;
};

}  // namespace wb
