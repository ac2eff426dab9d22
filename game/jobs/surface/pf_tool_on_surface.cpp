/*
 * Connects the move-on-collider handler on the tool's own object to virtual hooks, and moves the
 * tool when the handler reports a new position. A derived tool has to call _WireSurfaceHandler
 * itself, as PfToolPaint does in _MyAwake; until then no event arrives and InputHandlerOnCollider
 * gives null.
 */
#include "game/jobs/surface/pf_tool_on_surface.h"

#include "engine/core/world.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"

namespace wb {

bool PfToolOnSurface::_WireSurfaceHandler() {
    InputHandlerMoveOnCollider* handler = gameObject().GetComponent<InputHandlerMoveOnCollider>();
    if (!handler) return false;
    _inputHandlerOnCollider = Ref<InputHandlerMoveOnCollider>(handler);
    const Ref<PfToolOnSurface> self(this);
    // Each callback tests its Ref first, so an event that comes after the tool is gone does
    // nothing.
    handler->OnUpdatePosition = [self](InputHandlerMoveOnCollider& h) {
        if (self) self->_OnUpdatePosition(h);
    };
    handler->OnCollisionHit = [self](InputHandlerMoveOnCollider& h, const vec3& point, const vec3& normal) {
        if (self) self->_OnCollisionHit(h, point, normal);
    };
    handler->OnCollisionExit = [self] {
        if (self) self->_OnCollisionExit();
    };
    handler->OnMouseButtonDown = [self] {
        if (self) self->_OnMouseButtonDown();
    };
    handler->OnMouseDrag = [self] {
        if (self) self->_OnMouseDrag();
    };
    handler->OnMouseButtonUp = [self] {
        if (self) self->_OnMouseButtonUp();
    };
    return true;
}

// Places the tool in one step; nothing is awaited, and co_return is what makes this a coroutine.
Sequence PfToolOnSurface::MoveToInitialPosition() {
    SurfaceToolMotion::PlaceAtStart(transform(), _inputHandlerOnCollider.get());
    co_return;
}

void PfToolOnSurface::_OnCollisionHit(InputHandlerMoveOnCollider&, const vec3&, const vec3&) {}

void PfToolOnSurface::_OnUpdatePosition(InputHandlerMoveOnCollider& handler) {
    _motion.Follow(transform(), handler, world().time().deltaTime);
}

}  // namespace wb
