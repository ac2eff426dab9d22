#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfObjectContainer;
class PfObjectInteractable;
class PfToolGrabAndDrop;

// Carry loose objects with the hand into their containers. The objects are
// the active PfObjectInteractable under _rootOfGrabObject (an object before
// its children); the job completes with accuracy 1 at the drop that brings
// the count to _grabObjectNeeded (capped at the objects there are).
//
// With a receive id, an object an earlier job handed over replaces them: it
// is made grabbable with the container's id and is the only one counted (the
// others under the root cannot be picked up meanwhile).
//
// Without a container, root, objects or a grabbing hand the job stays inert:
// its hooks and hint only run the base steps.
class JobGrabAndDrop final : public JobBase {
    WB_COMPONENT(JobGrabAndDrop)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineJobAwake() override;
    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // A touch moving from the first object not yet dropped to the container.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    const std::vector<Ref<PfObjectInteractable>>& ObjectsToGrab() const { return _objectToGrab; }
    PfObjectContainer* Container() const { return _container.get(); }
    PfToolGrabAndDrop* GrabTool() const { return _toolGrabAndDrop.get(); }
    bool IsDropped(const PfObjectInteractable* object) const { return _finishedGrabObject.count(object) > 0; }
    std::size_t DroppedCount() const { return _finishedGrabObject.size(); }
    // The drops that complete the job: _grabObjectNeeded, at least 1 and at
    // most the objects to grab.
    std::size_t NeededDrops() const;

protected:
    void _MyAwake() override;

private:
    bool _IsWired() const { return static_cast<bool>(_toolGrabAndDrop); }
    void _FindAllGrabbableObject(Transform& parent);
    void _OnObjectDropped(PfObjectInteractable* dropObject);

    Ref<Transform> _rootOfGrabObject;
    std::int32_t _grabObjectNeeded = 1;
    Ref<PfObjectContainer> _container;
    std::map<const PfObjectInteractable*, bool> _finishedGrabObject;
    Ref<PfToolGrabAndDrop> _toolGrabAndDrop;
    std::vector<Ref<PfObjectInteractable>> _objectToGrab;
};

}  // namespace wb
