/*
 * Adds a noise modifier to the mesh object, writes its settings once at that moment, and
 * afterwards lets progress act only through the base class's percentage.
 */
#include "game/jobs/surface/deformo_runtime_noise.h"

#include "engine/core/world.h"
#include "engine/deform/noise_modifier.h"

namespace wb {

void DeformoRuntimeNoise::Fields(FieldVisitor& v) {
    DeformoRuntimeBase::Fields(v);
    v("_scale", _scale, FieldRange::NonZero());
    v("_fractal", _fractal);
    v("_frequence", _frequence);
    v("_iterations", _iterations, FieldRange::Count());
    v("_phase", _phase);
    v("_rough", _rough);
    v("_strength", _strength);
}

void DeformoRuntimeNoise::AddModifier() {
    DeformoRuntimeBase::AddModifier();
    // A second call keeps the noise that is there, so modifiers don't stack and settings are not
    // written again.
    if (_noise) return;
    GameObject* meshObject = _MeshObject();
    if (!meshObject) {
        RemoveRuntimeModifier();
        return;
    }
    NoiseModifier& noise = meshObject->AddComponent<NoiseModifier>();
    _noise = Ref<NoiseModifier>(&noise);
    AddBaseModifier(noise);
    noise.SetScale(_scale);
    noise.SetFractal(_fractal);
    noise.SetFrequency(_frequence);
    noise.SetIterations(_iterations);
    noise.SetPhase(_phase);
    noise.SetRoughness(_rough);
    noise.SetStrength(_strength);
}

void DeformoRuntimeNoise::RemoveRuntimeModifier() {
    // Destroys only the component, not the mesh object that carries it; the reset below lets a
    // later AddModifier build a new one.
    if (NoiseModifier* noise = _noise.get()) world().Destroy(*noise);
    _noise.reset();
}

Modifier* DeformoRuntimeNoise::_RuntimeModifier() const {
    // The noise takes precedence; until it is added, the base class answers.
    if (NoiseModifier* noise = _noise.get()) return noise;
    return DeformoRuntimeBase::_RuntimeModifier();
}

void DeformoRuntimeNoise::SetPercentage(float percentage) {
    _ApplyBasePercentage(ClampPercentage(percentage));
}

}  // namespace wb
