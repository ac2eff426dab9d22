/*
 * Turns an input handler's drag signals into part callbacks for a listener, using a raycast to
 * find the place under the pointer. _MyAwake hooks the handler, and each signal then asks it for
 * the dragged part and does nothing if there is none. A move also updates the part's indicator,
 * and a drop is reported with either a place of matching id or a null place. Marking parts and
 * places as installed is left to the listener.
 */
#include "game/jobs/assembly/install/pf_tool_install_by_drag.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/audio/audio_manager.h"
#include "game/frame/my_helper.h"
#include "game/frame/util_collision_delegator.h"
#include "game/jobs/assembly/install/input_handler_drag_and_install.h"
#include "game/jobs/assembly/install/pf_installing_object_by_drag.h"
#include "game/jobs/assembly/install/pf_installing_object_target_position.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfToolInstallByDrag::_MyAwake() {
    // Without a pivot or a handler of the right type no callback is hooked, and the tool reports
    // no drags.
    if (!_pivot) return;
    auto* handler = dynamic_cast<InputHandlerDragAndInstall*>(InputHandler());
    if (!handler) return;
    _inputDrag = Ref<InputHandlerDragAndInstall>(handler);
    const Ref<PfToolInstallByDrag> self(this);
    handler->OnDragStart = [self] {
        if (self) self->_OnDragStart();
    };
    handler->OnDrag = [self] {
        if (self) self->_OnDrag();
    };
    handler->OnDragEnd = [self] {
        if (self) self->_OnDragEnd();
    };
}

// Null can mean a missing service, a miss, or a hit on something that is not a place. hitSomething
// tells the hit from the others, which _OnDragEnd relies on; hitPoint keeps the caller's value
// when nothing is hit.
PfInstallingObjectTargetPosition* PfToolInstallByDrag::_PlaceUnderPointer(bool& hitSomething,
                                                                          vec3& hitPoint) const {
    hitSomething = false;
    World& w = world();
    const Camera* camera = MyHelper::GetCamera(w);
    PhysicsWorld* physics = PhysicsWorld::Of(w);
    const Pointer* pointer = w.GetService<Pointer>();
    if (!camera || !physics || !pointer) return nullptr;
    RaycastHit hit;
    if (!physics->Raycast(camera->ScreenPointToRay(pointer->position()), hit)) return nullptr;
    hitSomething = true;
    hitPoint = hit.point;
    const Collider* collider = hit.collider.get();
    return collider ? UtilCollisionDelegator::FindComponent<PfInstallingObjectTargetPosition>(
                          collider->gameObject())
                    : nullptr;
}

void PfToolInstallByDrag::_OnDragStart() {
    const InputHandlerDragAndInstall* handler = _inputDrag.get();
    PfInstallingObjectByDrag* part = handler ? handler->DraggingObject() : nullptr;
    if (!part) return;
    // Calls a copy, so the function stays alive even if the listener replaces the member while it
    // runs.
    if (auto listener = OnInstallingObjectDragStart) listener(part);
}

void PfToolInstallByDrag::_OnDrag() {
    const InputHandlerDragAndInstall* handler = _inputDrag.get();
    PfInstallingObjectByDrag* part = handler ? handler->DraggingObject() : nullptr;
    if (!part) return;
    // The listener may destroy the part, so it is checked through this reference before it is used
    // again.
    const Ref<PfInstallingObjectByDrag> dragged(part);
    if (auto listener = OnInstallingObjectDrag) listener(part);
    if (!dragged) return;
    bool hitSomething = false;
    vec3 hitPoint(0.0f);
    const PfInstallingObjectTargetPosition* place = _PlaceUnderPointer(hitSomething, hitPoint);
    // Compares ids alone, so the indicator also lights over a matching place that is already
    // taken.
    dragged->ShowIndicator(place && place->ID() == dragged->ID());
}

void PfToolInstallByDrag::_OnDragEnd() {
    const InputHandlerDragAndInstall* handler = _inputDrag.get();
    PfInstallingObjectByDrag* part = handler ? handler->DraggingObject() : nullptr;
    if (!part) return;
    // Comes before the exits below, so that no drop leaves the indicator lit.
    part->ShowIndicator(false);
    bool hitSomething = false;
    vec3 hitPoint(0.0f);
    PfInstallingObjectTargetPosition* place = _PlaceUnderPointer(hitSomething, hitPoint);
    auto stop = OnInstallingObjectDragStop;
    if (place && place->ID() == part->ID()) {
        if (!stop) return;
        // Only a drop that installs is celebrated; a taken place sends the part back.
        if (!place->HasInstallingObject() && !part->IsInstalled()) {
            // Runs before stop, because the listener may change the two flags tested above and
            // move the part.
            if (AudioManager* audio = GameAudio()) {
                audio->PlaySfxSignboardInstalled(part->transform().position());
                audio->HapticsSignboardInstalled();
            }
        }
        const vec3 position =
            _installPosition == InstallPosition::HitPosition ? hitPoint : place->transform().position();
        stop(part, place, position);
        return;
    }
    // An installed part dropped on anything but a place with its id is not reported, while one
    // dropped over nothing still gets a stop with a null place. A part not yet installed is
    // reported in both cases.
    if (hitSomething && part->IsInstalled()) return;
    if (stop) stop(part, nullptr, vec3(0.0f));
}

}  // namespace wb
