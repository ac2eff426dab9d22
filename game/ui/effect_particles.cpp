/*
 * Gathers a particle system with those below it and applies one call to all of them.
 */
#include "game/ui/effect_particles.h"

#include "engine/render/particle_system.h"

namespace wb {

std::vector<ParticleSystem*> ParticleGroup(ParticleSystem* root) {
    // A null or dying root gives an empty group, so the loops below need no check of their own.
    if (!root || root->isDestroying()) return {};
    // Looked up again at each call; the raw pointers are not meant to be kept.
    return root->gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void PlayParticles(ParticleSystem* root) {
    for (ParticleSystem* p : ParticleGroup(root)) p->Play();
}

void StopParticles(ParticleSystem* root, bool clear) {
    for (ParticleSystem* p : ParticleGroup(root)) p->Stop(clear);
}

void ClearParticles(ParticleSystem* root) {
    for (ParticleSystem* p : ParticleGroup(root)) p->Clear();
}

}  // namespace wb
