#pragma once

#include <vector>

namespace wb {

class ParticleSystem;

// A burst is one particle system and the systems below it (sparks with their
// smoke), played, stopped and cleared together. Missing systems do nothing.
std::vector<ParticleSystem*> ParticleGroup(ParticleSystem* root);
void PlayParticles(ParticleSystem* root);
void StopParticles(ParticleSystem* root, bool clear = false);
void ClearParticles(ParticleSystem* root);

}  // namespace wb
