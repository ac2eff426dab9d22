/*
 * Runs a confetti show made of several particle systems and returns it to the pool. OnCreate
 * collects the systems, and ShowEffect runs two sequences side by side: one starts the systems in
 * turn, the other waits, stops them all and gives the object back. Taking the object from the pool
 * and returning it switch the level-start listener on and off.
 */
#include "game/ui/pf_effect_level_succeeded.h"

#include <algorithm>
#include <utility>

#include "game/archive/random_generator.h"
#include "game/frame/game_event.h"
#include "game/frame/messenger.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfEffectLevelSucceeded::OnCreate() {
    _particles.clear();
    _duration = 0;
    GameObject& root = gameObject();
    // Goes through the children, so a system on the root object itself is not collected.
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        for (ParticleSystem* p : root.child(i).GetComponentsInChildren<ParticleSystem>(true)) {
            p->Stop(true);
            // The longest duration counts: 2 and 3 seconds give 3.
            _duration = std::max(_duration, p->duration);
            _particles.emplace_back(p);
        }
    }
}

void PfEffectLevelSucceeded::_StopAll(bool clear) {
    for (const auto& p : _particles)
        if (p) p->Stop(clear);
}

void PfEffectLevelSucceeded::ShowEffect() {
    // Ends the sequences of an earlier showing, whose release would cut this one short.
    StopAllSequences();
    _StopAll(true);
    // Shuffled as a copy, so _particles keeps its order. Drawing the same index twice merely
    // wastes a swap.
    std::vector<Ref<ParticleSystem>> order = _particles;
    if (order.size() > 1) {
        RandomGenerator& random = RandomGenerator::Instance();
        const auto n = static_cast<std::int32_t>(order.size());
        for (int swap = 0; swap < 5; ++swap)
            std::swap(order[random.GetRange(0, n)], order[random.GetRange(0, n)]);
    }
    _started = true;
    StartSequence(_CoroutineStartOneByOne(std::move(order)));
    StartSequence(_CoroutineRelease());
}

Sequence PfEffectLevelSucceeded::_CoroutineStartOneByOne(std::vector<Ref<ParticleSystem>> order) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The first system starts at once, the third after 1 second.
        if (i > 0) co_await WaitSeconds{0.5f};
        if (ParticleSystem* p = order[i].get()) p->Play();
    }
}

Sequence PfEffectLevelSucceeded::_CoroutineRelease() {
    // Counted from the showing, not from the last start. A longest duration of 3 seconds returns
    // the object after 3.5.
    co_await WaitSeconds{_duration};
    _StopAll(false);
    co_await WaitSeconds{0.5f};
    _started = false;
    ReturnToGamePool(PrefabKind::PfEffectLevelSucceeded, *this);
}

void PfEffectLevelSucceeded::OnLevelStart() {
    _StopAll(false);
}

void PfEffectLevelSucceeded::_Listen(bool listen) {
    // Keeps adding and removing paired, so OnDestroy after a return does not remove the listener a
    // second time.
    if (listen == _listening) return;
    _listening = listen;
    // Built alike for both cases, so the removal names the same object and method as the adding.
    const Listener<void()> listener(*this, &PfEffectLevelSucceeded::OnLevelStart);
    if (listen)
        Messenger<>::AddListener(GameEvent::EVENT_LEVEL_START, listener);
    else
        Messenger<>::RemoveListener(GameEvent::EVENT_LEVEL_START, listener);
}

void PfEffectLevelSucceeded::ObjectPopuped() {
    _Listen(true);
}

void PfEffectLevelSucceeded::ObjectReturned() {
    _Listen(false);
    // Stopped before the particles are cleared, so no pending start plays one in the pool.
    StopAllSequences();
    _started = false;
    _StopAll(true);
}

void PfEffectLevelSucceeded::OnDestroy() {
    _Listen(false);
}

}  // namespace wb
