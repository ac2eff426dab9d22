/*
 * Forwards a component's requests to its object and world, which do the work. Calls that need the
 * world check for an owner first, since a component has none until it is attached; transform and
 * world themselves require one.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace wb {

Component::~Component() = default;

Transform& Component::transform() const { return _owner->transform(); }

World& Component::world() const { return _owner->world(); }

bool Component::isActiveAndEnabled() const { return _enabled && _owner && _owner->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is stored even when the world is not told, so an inactive object's component keeps
    // the setting.
    if (!_owner || !_owner->activeInHierarchy() || _destroyRequested) return;
    if (enabled) {
        world().ActivateComponent(*this);
    } else {
        world().DeactivateComponent(*this);
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // An inactive component cannot run sequences, as they would never be stopped.
    if (!_owner || !_owner->activeInHierarchy()) return {};
    return world().sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    if (_owner) world().sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (_owner) world().sequences().StopAllOf(*this);
}

void Component::Invoke(float delay, std::function<void()> action) {
    // The Ref to this component goes along so the world can tell whose action it is.
    if (_owner) world().Invoke(Ref<Object>(this), delay, std::move(action));
}

}  // namespace wb
