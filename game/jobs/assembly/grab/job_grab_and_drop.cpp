/*
 * Runs the job of carrying objects into a container, from collecting them to reporting completion.
 * _MyAwake gathers the objects and subscribes to the tool's drop event, and CoroutineJobAwake may
 * then replace the list with one object handed over by an earlier job. Each drop reaches
 * _OnObjectDropped, which records it and completes the job once NeededDrops is met.
 * _toolGrabAndDrop is set only after all checks in _MyAwake have passed, so _IsWired tells the
 * other methods whether the setup succeeded.
 */
#include "game/jobs/assembly/grab/job_grab_and_drop.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "game/frame/my_helper.h"
#include "game/jobs/assembly/grab/pf_object_container.h"
#include "game/jobs/assembly/grab/pf_object_interactable.h"
#include "game/jobs/assembly/grab/pf_tool_grab_and_drop.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {
namespace {

// A handed-over object may have no collider of its own: one box around all
// its renderers lets the hand's ray find the whole of it.
void EnsureGrabCollider(GameObject& object) {
    if (object.GetComponent<Collider>()) return;
    bool any = false;
    Bounds all;
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = renderer->worldBounds();
        if (!any) {
            all = b;
            any = true;
        } else {
            all.min = glm::min(all.min, b.min);
            all.max = glm::max(all.max, b.max);
        }
    }
    // Without renderers there is nothing to measure, and the object stays without a collider.
    if (!any) return;
    Transform& t = object.transform();
    // The bounds are in world units but the box size is local, so it is divided by the scale: a
    // world size of 2 at scale 0.5 gives a local size of 4. The absolute value keeps mirrored
    // objects positive, and the lower limit prevents a division by zero.
    const vec3 scale = glm::max(glm::abs(t.lossyScale()), vec3(1e-4f));
    auto& box = object.AddComponent<BoxCollider>();
    box.SetCenter(t.InverseTransformPoint(all.Center()));
    box.SetSize(all.Size() / scale);
}

}  // namespace

void JobGrabAndDrop::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_rootOfGrabObject", _rootOfGrabObject);
    v("_grabObjectNeeded", _grabObjectNeeded);
    v("_container", _container);
}

// Replaces the base version: the target furniture stays visible.
void JobGrabAndDrop::_MyAwake() {
    Transform* root = _rootOfGrabObject.get();
    auto* tool = dynamic_cast<PfToolGrabAndDrop*>(Tool());
    if (!_container || !tool || !root) return;
    _objectToGrab.clear();
    // The root counts even while an earlier job keeps it hidden.
    if (PfObjectInteractable* grabbable = root->gameObject().GetComponent<PfObjectInteractable>())
        _objectToGrab.emplace_back(grabbable);
    for (std::size_t i = 0; i < root->childCount(); ++i) _FindAllGrabbableObject(root->child(i));
    if (_objectToGrab.empty()) return;
    _toolGrabAndDrop = Ref<PfToolGrabAndDrop>(tool);
    // The tool may still hold this callback after the job is gone, so the job is reached through a
    // Ref that is tested first.
    const Ref<JobGrabAndDrop> self(this);
    tool->OnObjectDropped = [self](PfObjectInteractable* object) {
        if (self) self->_OnObjectDropped(object);
    };
}

// An inactive object hides its whole subtree from the search. Parents are added before their
// children, and this order decides which object the tutorial points at first.
void JobGrabAndDrop::_FindAllGrabbableObject(Transform& parent) {
    GameObject& object = parent.gameObject();
    if (!object.activeSelf()) return;
    if (PfObjectInteractable* grabbable = object.GetComponent<PfObjectInteractable>())
        _objectToGrab.emplace_back(grabbable);
    for (std::size_t i = 0; i < parent.childCount(); ++i) _FindAllGrabbableObject(parent.child(i));
}

std::size_t JobGrabAndDrop::NeededDrops() const {
    // With 3 objects, a setting of 5 gives 3, and a setting of 0 or -2 gives 1. Without the upper
    // limit the job could wait for drops that cannot happen.
    const auto wanted = static_cast<std::size_t>(std::max<std::int32_t>(_grabObjectNeeded, 1));
    return std::min(wanted, _objectToGrab.size());
}

Sequence JobGrabAndDrop::CoroutineJobAwake() {
    co_await JobBase::CoroutineJobAwake();
    // A receive id of 0 or less means that nothing is handed over, and the list from _MyAwake
    // stays in use.
    if (!_IsWired() || JobParamReceiveID() <= 0) co_return;
    GameObject* handed = JobParameter::GetParameter(JobParamReceiveID());
    const PfObjectContainer* container = _container.get();
    if (!handed || !container) co_return;
    // Only the handed-over object is carried: the others stay where they are.
    for (const Ref<PfObjectInteractable>& other : _objectToGrab)
        if (other && &other->gameObject() != handed) other->EnableCollider(false);
    EnsureGrabCollider(*handed);
    PfObjectInteractable* grabbable = handed->GetComponent<PfObjectInteractable>();
    if (!grabbable) grabbable = &handed->AddComponent<PfObjectInteractable>();
    grabbable->SetID(container->ID());
    // With a single entry left, NeededDrops returns 1 whatever _grabObjectNeeded says.
    _objectToGrab = {Ref<PfObjectInteractable>(grabbable)};
}

Sequence JobGrabAndDrop::CoroutineBeforePrepareJob() {
    co_await JobBase::CoroutineBeforePrepareJob();
}

Sequence JobGrabAndDrop::CoroutineAfterPrepareJob() {
    co_await JobBase::CoroutineAfterPrepareJob();
}

Sequence JobGrabAndDrop::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}

Sequence JobGrabAndDrop::CoroutineBeforeHandleFinishJob() {
    co_await JobBase::CoroutineBeforeHandleFinishJob();
}

Sequence JobGrabAndDrop::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

void JobGrabAndDrop::_OnObjectDropped(PfObjectInteractable* dropObject) {
    if (!dropObject || _IsJobCompleted()) return;
    const bool counted =
        std::any_of(_objectToGrab.begin(), _objectToGrab.end(),
                    [dropObject](const Ref<PfObjectInteractable>& o) { return o.get() == dropObject; });
    if (!counted) return;
    _ResetCallToActionTutorialTime();
    // The map is keyed by object, so dropping the same one twice does not raise the count.
    _finishedGrabObject[dropObject] = true;
    if (const PfObjectContainer* container = _container.get())
        dropObject->transform().SetParent(container->transform().parent(), true);
    if (_finishedGrabObject.size() < NeededDrops()) return;
    const PfToolBase* tool = Tool();
    const vec3 position = tool ? tool->transform().position() : dropObject->transform().position();
    ShowEffectUnitTaskComplete(position);
    // The accuracy is set before the completion event, so that its listeners find it in place.
    SetCompleteAccuracy(1.0f);
    _InvokeOnJobCompleteEvent(true, position, 0);
}

void JobGrabAndDrop::ShowCallToActionTutorial(bool) {
    if (!_IsWired()) return;
    const PfToolGrabAndDrop* tool = _toolGrabAndDrop.get();
    const PfObjectContainer* container = _container.get();
    const Camera* camera = MyHelper::GetCamera(world());
    // No hint is given while an object is in the hand, since the hint starts at an object still to
    // be picked up.
    if (!tool || tool->IsObjectGrabbing() || !container || !camera) return;
    const PfObjectInteractable* next = nullptr;
    for (const Ref<PfObjectInteractable>& object : _objectToGrab) {
        if (object && !IsDropped(object.get())) {
            next = object.get();
            break;
        }
    }
    if (!next) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    hint->TouchAndMove(vec2(camera->WorldToScreenPoint(next->transform().position())),
                       vec2(camera->WorldToScreenPoint(container->transform().position())), 1, true);
}

}  // namespace wb
