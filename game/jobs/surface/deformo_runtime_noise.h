#pragma once

#include "engine/core/ref.h"
#include "game/jobs/surface/deformo_runtime_base.h"

namespace wb {

class NoiseModifier;

// A surface that gets or loses its roughness as a repair progresses. The
// noise keeps the settings of the template; progress moves the modifier's
// offset and gizmo between their begin and end values.
class DeformoRuntimeNoise final : public DeformoRuntimeBase {
    WB_COMPONENT(DeformoRuntimeNoise)

    void Fields(FieldVisitor& v) override;

    void AddModifier() override;
    void RemoveRuntimeModifier() override;
    // Progress is held to 0..1.
    void SetPercentage(float percentage) override;

    NoiseModifier* Noise() const { return _noise.get(); }

protected:
    Modifier* _RuntimeModifier() const override;

private:
    float _scale = 1;
    bool _fractal = false;
    float _frequence = 0.25f;
    float _iterations = 6;
    float _phase = 0;
    float _rough = 0;
    vec3 _strength{0.0f};
    Ref<NoiseModifier> _noise;
};

}  // namespace wb
