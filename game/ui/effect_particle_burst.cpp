/*
 * Plays a particle burst and then hands its object back to the pool. ShowEffect starts the
 * particles and a release sequence that waits, stops them, waits again and calls the subclass's
 * _ReturnToPool. Subclasses supply the pool kind and may hook in before the particles play.
 */
#include "game/ui/effect_particle_burst.h"

#include "game/ui/effect_particles.h"
#include "game/ui/pool_access.h"

namespace wb {

void EffectParticleBurst::OnCreate() {
    // A burst without its own setting plays the system on its object.
    if (!_particle) _particle = gameObject().GetComponent<ParticleSystem>();
    // Without a particle system the duration from the fields stays, 4 seconds by default.
    if (!_ReadsDurationAtShow() && _particle) _duration = _particle->duration;
}

void EffectParticleBurst::ShowEffect() {
    _BeforeShow();
    if (ParticleSystem* particles = _particle.get()) {
        if (_ReadsDurationAtShow()) _duration = particles->duration;
        // Stopped before playing, so a burst shown again while still running starts over.
        StopParticles(particles);
        PlayParticles(particles);
    }
    // Drops the release of an earlier showing, which would otherwise send this one back too soon.
    StopAllSequences();
    StartSequence(_CoroutineRelease());
}

Sequence EffectParticleBurst::_CoroutineRelease() {
    if (_duration > 0) co_await WaitSeconds{_duration};
    StopParticles(_particle.get());
    // Emission has ended but live particles were not cleared, so they can fade. A duration of 4
    // returns the object after 4.5 seconds.
    co_await WaitSeconds{0.5f};
    _ReturnToPool();
}

void EffectParticleBurst::_Cleanup() {
    StopParticles(_particle.get(), true);
}

void PfEffectUnitTaskComplete::_ReturnToPool() {
    ReturnToGamePool(_Kind(), *this);
}
void PfEffectJobComplete::_ReturnToPool() {
    ReturnToGamePool(_Kind(), *this);
}
void PfEffectHammerHit::_ReturnToPool() {
    ReturnToGamePool(_Kind(), *this);
}
void PfEffectLevelFailSkull::_ReturnToPool() {
    ReturnToGamePool(_Kind(), *this);
}
void PfEffectInstallTarget::_ReturnToPool() {
    ReturnToGamePool(_Kind(), *this);
}

}  // namespace wb
