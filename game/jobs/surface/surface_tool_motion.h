#pragma once

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"

namespace wb {

// How the tools that work on the piece's surface (spray can, cleaner,
// grinder, glue) follow their move-on-surface handler: towards its target
// plus three offsets in the tool's own axes, eased by the dampening (snapping
// when it is negative), and placed at once under the screen centre to start.
struct SurfaceToolMotion {
    vec3 localOffset{0.0f};
    vec3 simulatedOffset{0.0f};
    vec3 simulatedKeyOffset{0.0f};
    float simulatedDampening = 5;

    // The settings under the names the tools' templates use.
    void Fields(FieldVisitor& v) {
        v("localOffset", localOffset);
        v("simulatedOffset", simulatedOffset);
        v("simulatedKeyOffset", simulatedKeyOffset);
        v("simulatedDampening", simulatedDampening);
    }
    void Follow(Transform& tool, const InputHandlerMoveOnCollider& handler, float deltaTime) const {
        FollowSimulatedTarget(tool, handler, localOffset, simulatedKeyOffset, simulatedOffset,
                              simulatedDampening, deltaTime);
    }
    static void PlaceAtStart(Transform& tool, InputHandlerMoveOnCollider* handler) {
        if (!handler) return;
        vec3 position;
        quat rotation;
        handler->GetInitialPositionByCamera(nullptr, position, rotation);
        tool.SetPositionAndRotation(position, rotation);
    }
};

}  // namespace wb
