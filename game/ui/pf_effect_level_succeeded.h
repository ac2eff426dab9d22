#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/render/particle_system.h"
#include "game/frame/object_pool.h"

namespace wb {

// Confetti of several particle systems (its children's), started one by one
// in a shuffled order half a second apart, all stopped after the longest of
// their durations. While out of the pool a level start stops it.
class PfEffectLevelSucceeded final : public Component, public IObjectPool {
    WB_COMPONENT(PfEffectLevelSucceeded)

    void ShowEffect();
    // The level-start event's listener.
    void OnLevelStart();

    void ObjectPopuped() override;
    void ObjectReturned() override;
    bool IsObjectUsing() override { return false; }

    float duration() const { return _duration; }
    bool started() const { return _started; }
    const std::vector<Ref<ParticleSystem>>& particles() const { return _particles; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void _StopAll(bool clear);
    Sequence _CoroutineStartOneByOne(std::vector<Ref<ParticleSystem>> order);
    Sequence _CoroutineRelease();
    void _Listen(bool listen);

    std::vector<Ref<ParticleSystem>> _particles;
    bool _started = false;
    float _duration = 0;
    bool _listening = false;
};

}  // namespace wb
