/*
 * Carries objects to their containers by steering the finger until the hand's place on screen
 * meets an aim. Each frame it takes the object in hand, or else the next one to fetch, and finds
 * the container with the same ID. The handler's mode sets the aim: the object while reaching, the
 * hand itself while it closes, the container while carrying. Once a ray through the hand meets the
 * container, the finger is lifted and rests before the next press. Progress is read back from the
 * job and handler each frame, not stored here.
 */
#include "app/autoplay/grab_strategy.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/frame/util_collision_delegator.h"
#include "game/jobs/assembly/grab/input_handler_grab_and_drop.h"
#include "game/jobs/assembly/grab/job_grab_and_drop.h"
#include "game/jobs/assembly/grab/pf_object_container.h"
#include "game/jobs/assembly/grab/pf_object_interactable.h"
#include "game/jobs/assembly/grab/pf_tool_grab_and_drop.h"

namespace wb {
namespace {

// Share of the remaining screen distance between the hand and its aim the
// finger makes up each frame; the hand eases after the finger on its own.
constexpr float kGrabSteerGain = 0.35f;
constexpr std::int32_t kGrabPressGraceFrames = 2;
// Frames the finger stays up after letting go over a container.
constexpr std::int32_t kGrabRestFrames = 8;

vec2 Screen(const Camera& camera, const vec3& world) {
    return vec2(camera.WorldToScreenPoint(world));
}

// The middle of the first switched-on collider of the object, else its origin.
vec3 AimPoint(const GameObject& object) {
    for (const Collider* collider : object.GetComponentsInChildren<Collider>())
        if (collider->enabled()) return 0.5f * (collider->bounds().min + collider->bounds().max);
    return object.transform().position();
}

}  // namespace

bool GrabStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobGrabAndDrop*>(&job) != nullptr;
}

const PfObjectInteractable* GrabStrategy::NextObject(const JobGrabAndDrop& job) {
    // The job's list order decides. Null, once no object is left to fetch, makes Step lift the
    // finger.
    for (const Ref<PfObjectInteractable>& object : job.ObjectsToGrab())
        if (object && !job.IsDropped(object.get()) && !object->IsOnTheContainer()) return object.get();
    return nullptr;
}

const PfObjectContainer* GrabStrategy::ContainerFor(const JobGrabAndDrop& job,
                                                    const PfObjectInteractable& object) {
    // The job's own container wins if its ID fits and it is active; otherwise the first match
    // under the root of the job's object is taken.
    const PfObjectContainer* own = job.Container();
    if (own && own->ID() == object.ID() && own->gameObject().activeInHierarchy()) return own;
    for (const PfObjectContainer* container :
         job.gameObject().root().GetComponentsInChildren<PfObjectContainer>())
        if (container->ID() == object.ID()) return container;
    return nullptr;
}

void GrabStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        _Lift(pointer);
        _job = Ref<const JobBase>(&job);
        _restFrames = 0;
    }
    const auto* grabJob = dynamic_cast<const JobGrabAndDrop*>(&job);
    const PfToolGrabAndDrop* hand = grabJob ? grabJob->GrabTool() : nullptr;
    const InputHandlerGrabAndDrop* handler = hand ? hand->GrabHandler() : nullptr;
    if (!grabJob || !handler || !job.JobStarted() || !hand->GetToolUsable()) {
        _Lift(pointer);
        return;
    }
    const PfObjectInteractable* carried = handler->CurrentGrabObject();
    // What the hand holds comes first, as NextObject could name another object and so switch the
    // container in mid-carry.
    const PfObjectInteractable* object = carried ? carried : NextObject(*grabJob);
    const PfObjectContainer* container = object ? ContainerFor(*grabJob, *object) : nullptr;
    if (!object || !container) {
        _Lift(pointer);
        return;
    }
    const vec2 screen = pointer.screenSize();
    const vec2 handOnScreen = Screen(camera, hand->transform().position());
    if (!_down) {
        // The returns above come first, so the rest only counts down while there is a next object
        // and a usable hand. From 8, the ninth such frame presses.
        if (_restFrames > 0) {
            --_restFrames;
            return;
        }
        // Press where the hand already is, so it does not jump.
        _finger = glm::clamp(handOnScreen, vec2(1.0f), screen - 1.0f);
        pointer.PushPress(_finger);
        _down = true;
        _framesDown = 0;
        return;
    }
    ++_framesDown;
    // An untouched handler means the press was not taken. No rest is pending here, so the next
    // usable frame presses again.
    if (_framesDown > kGrabPressGraceFrames && !handler->IsHandlerTouched()) {
        _Lift(pointer);
        return;
    }
    // Starting from the hand's own position makes the correction below zero unless a mode sets
    // another aim.
    vec2 aim = handOnScreen;
    switch (handler->Mode()) {
        case InputMode::InputDrag:
        case InputMode::InputGrabReleaaseMotion:
            aim = Screen(camera, AimPoint(object->gameObject()));
            break;
        case InputMode::InputGrabMotion:
            break;  // hold still while the hand closes
        case InputMode::InputGrabObject: {
            PhysicsWorld* physics = PhysicsWorld::Of(job.world());
            RaycastHit hit;
            const Collider* first = physics && physics->Raycast(camera.ScreenPointToRay(handOnScreen), hit,
                                                                handler->SimulatedDistanceMax())
                                        ? hit.collider.get()
                                        : nullptr;
            // The first thing hit must belong to this very container; with something else in
            // front, or the container out of the handler's range, the hand keeps steering.
            if (first &&
                UtilCollisionDelegator::FindComponent<PfObjectContainer>(first->gameObject()) == container) {
                _Lift(pointer);
                _restFrames = kGrabRestFrames;
                return;
            }
            aim = Screen(camera, AimPoint(container->gameObject()));
            break;
        }
    }
    // The error is measured from the hand but added to the finger, since the two need not
    // coincide. An aim 100 pixels right of the hand moves the finger 35 pixels right this frame,
    // wherever the finger is.
    _finger = glm::clamp(_finger + kGrabSteerGain * (aim - handOnScreen), vec2(1.0f), screen - 1.0f);
    pointer.PushMove(_finger);
}

void GrabStrategy::Release(Pointer& pointer) {
    _Lift(pointer);
    // _restFrames can stay as it is: with _job empty, the next Step sees a new job and zeroes it.
    _job.reset();
}

void GrabStrategy::_Lift(Pointer& pointer) {
    if (_down) pointer.PushRelease(_finger);
    _down = false;
    _framesDown = 0;
}

}  // namespace wb
