#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/render/particle_system.h"
#include "game/frame/object_pool.h"
#include "game/frame/resource_loader.h"

namespace wb {

// A pooled particle burst: shown where its caller put it, it plays its
// particles, stops them after their duration, lets the last ones fade for
// half a second and gives itself back to the pool.
class EffectParticleBurst : public Component, public IObjectPool {
public:
    void Fields(FieldVisitor& v) override {
        v("_particle", _particle);
        v("_duration", _duration, FieldRange::Duration());
    }

    // Plays the burst afresh and starts the release. Without particles
    // nothing shows, and the effect still goes back after its duration.
    void ShowEffect();
    // Stops and clears the particles (the pool's take-back hook).
    void _Cleanup();

    void ObjectPopuped() override {}
    void ObjectReturned() override { _Cleanup(); }
    bool IsObjectUsing() override { return false; }

    float duration() const { return _duration; }
    ParticleSystem* particle() const { return _particle.get(); }

protected:
    // The particle system's own duration becomes the burst's, unless the burst
    // reads it at each showing.
    void OnCreate() override;
    virtual PrefabKind _Kind() const = 0;
    virtual void _ReturnToPool() = 0;
    virtual bool _ReadsDurationAtShow() const { return false; }
    // Just before the particles play.
    virtual void _BeforeShow() {}

    Ref<ParticleSystem> _particle;
    float _duration = 4;

private:
    Sequence _CoroutineRelease();
};

// Each finished unit of work (a nail, a screw).
class PfEffectUnitTaskComplete final : public EffectParticleBurst {
    WB_COMPONENT(PfEffectUnitTaskComplete)
protected:
    PrefabKind _Kind() const override { return PrefabKind::PfEffectUnitTaskComplete; }
    void _ReturnToPool() override;
};

// A finished job.
class PfEffectJobComplete final : public EffectParticleBurst {
    WB_COMPONENT(PfEffectJobComplete)
protected:
    PrefabKind _Kind() const override { return PrefabKind::PfEffectJobComplete; }
    void _ReturnToPool() override;
};

// Each hammer blow.
class PfEffectHammerHit final : public EffectParticleBurst {
    WB_COMPONENT(PfEffectHammerHit)
protected:
    PrefabKind _Kind() const override { return PrefabKind::PfEffectHammerHit; }
    void _ReturnToPool() override;
};

// The skull over a lost level; its particles are on its own object.
class PfEffectLevelFailSkull final : public EffectParticleBurst {
    WB_COMPONENT(PfEffectLevelFailSkull)
protected:
    PrefabKind _Kind() const override { return PrefabKind::PfEffectLevelFailSkull; }
    void _ReturnToPool() override;
};

// A part dropped into place.
class PfEffectInstallTarget final : public EffectParticleBurst {
    WB_COMPONENT(PfEffectInstallTarget)
protected:
    PrefabKind _Kind() const override { return PrefabKind::PfEffectInstallTarget; }
    void _ReturnToPool() override;
};

}  // namespace wb
