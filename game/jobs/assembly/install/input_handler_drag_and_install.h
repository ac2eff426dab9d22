#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

class PfInstallingObjectByDrag;

// Picks a loose part up by the first collider under the finger, carries it
// under the finger at its depth from the camera, and on release tells the
// tool first, then sends the part back unless the drop installed it. The
// carried part's collider is off, so rays pass through it to the places.
class InputHandlerDragAndInstall final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerDragAndInstall)

    std::function<void()> OnDragStart;
    std::function<void()> OnDrag;
    std::function<void()> OnDragEnd;

    PfInstallingObjectByDrag* DraggingObject() const { return _dragObject.get(); }

    void CleanupInputHandler() override;

protected:
    void _OnMouseButtonDown() override;
    void _OnMouseDrag() override;
    void _OnMouseButtonUp() override;

private:
    Ref<PfInstallingObjectByDrag> _dragObject;
};

}  // namespace wb
