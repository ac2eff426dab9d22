/*
 * Turns pointer presses into the dragging of one part. A press finds the part with a ray from the
 * camera, drags move it, and the release ends the carry. _dragObject ties these steps together:
 * only a press that hits a part ready to be installed sets it, and a drag without it does nothing.
 */
#include "game/jobs/assembly/install/input_handler_drag_and_install.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/frame/my_helper.h"
#include "game/frame/util_collision_delegator.h"
#include "game/jobs/assembly/install/pf_installing_object_by_drag.h"

namespace wb {
namespace {

// Calling a copy keeps the function alive when the listener replaces or clears its own slot during
// the call.
void Notify(const std::function<void()>& listener) {
    if (auto copy = listener) copy();
}

}  // namespace

void InputHandlerDragAndInstall::_OnMouseButtonDown() {
    World& w = world();
    const Camera* camera = MyHelper::GetCamera(w);
    PhysicsWorld* physics = PhysicsWorld::Of(w);
    const Pointer* pointer = w.GetService<Pointer>();
    if (!camera || !physics || !pointer) return;
    RaycastHit hit;
    if (!physics->Raycast(camera->ScreenPointToRay(pointer->position()), hit)) return;
    const Collider* collider = hit.collider.get();
    PfInstallingObjectByDrag* part =
        collider ? UtilCollisionDelegator::FindComponent<PfInstallingObjectByDrag>(collider->gameObject())
                 : nullptr;
    if (!part || part->IsInstalled() || !part->IsInitialised()) return;
    _dragObject = Ref<PfInstallingObjectByDrag>(part);
    part->EnableInstalling(false);
    Notify(OnDragStart);
}

void InputHandlerDragAndInstall::_OnMouseDrag() {
    PfInstallingObjectByDrag* part = _dragObject.get();
    if (!part) return;
    World& w = world();
    const Camera* camera = MyHelper::GetCamera(w);
    const Pointer* pointer = w.GetService<Pointer>();
    if (camera && pointer) {
        // The part's own depth goes back in with the pointer's position, so a part at depth 3 is
        // placed at depth 3 again.
        const float depth = camera->WorldToScreenPoint(part->transform().position()).z;
        part->transform().SetPosition(camera->ScreenToWorldPoint(vec3(pointer->position(), depth)));
    }
    Notify(OnDrag);
}

void InputHandlerDragAndInstall::_OnMouseButtonUp() {
    // The drop is decided before the part may go back, so an installed part
    // never does.
    Notify(OnDragEnd);
    // Cleared only after the listener has run, so that DraggingObject still answers during the
    // drop. The listener is told even when nothing was carried and has to cope with null.
    const Ref<PfInstallingObjectByDrag> part = _dragObject;
    _dragObject.reset();
    if (!part) return;
    part->EnableInstalling(true);
    if (!part->IsInstalled()) part->MoveToOriginal();
}

void InputHandlerDragAndInstall::CleanupInputHandler() {
    InputHandlerBase::CleanupInputHandler();
    _dragObject.reset();
}

}  // namespace wb
