#pragma once

#include <cstdint>
#include <vector>

#include "engine/deform/modifier.h"

namespace wb {

// Roughens the mesh: every vertex moves by strength.x, strength.y and
// strength.z times three independent smooth noise values in [-1, 1].
//
// The noise is sampled at each vertex's base position (in the modifier's
// space) divided by scale, so scale is the size of the bumps and the
// pattern stays on the vertices while other modifiers of the stack move
// them. phase slides the pattern (by phase times frequency cells), which is
// how the surface is animated. With fractal, iterations octaves of finer
// noise are added, each weighed by a gain from 0.5 (roughness 0, smooth) to
// 1 (roughness 1, as strong as the first). The same settings and seed give
// the same shape everywhere. As the pattern depends only on the base and
// the settings, it is kept between evaluations and only taken again when
// one of them changes.
class NoiseModifier final : public Modifier {
    WB_COMPONENT(NoiseModifier)

    void Fields(FieldVisitor& v) override;
    std::string_view modifierName() const override { return "Noise"; }

    std::int32_t seed() const { return _seed; }
    void SetSeed(std::int32_t seed) { Change(_seed, seed); }
    // Size of the bumps; 0 or less turns the noise off.
    float scale() const { return _scale; }
    void SetScale(float scale) { Change(_scale, scale); }
    bool fractal() const { return _fractal; }
    void SetFractal(bool fractal) { Change(_fractal, fractal); }
    float frequency() const { return _frequency; }
    void SetFrequency(float frequency) { Change(_frequency, frequency); }
    // Octaves of the fractal noise, 1 to 10; a fraction weighs the last one.
    float iterations() const { return _iterations; }
    void SetIterations(float iterations) { Change(_iterations, iterations); }
    float phase() const { return _phase; }
    void SetPhase(float phase) { Change(_phase, phase); }
    // 0 to 1.
    float roughness() const { return _roughness; }
    void SetRoughness(float roughness) { Change(_roughness, roughness); }
    const vec3& strength() const { return _strength; }
    void SetStrength(const vec3& strength) { Change(_strength, strength); }

    // The displacement of a vertex whose base position (in the modifier's
    // space) is basePoint.
    vec3 Displacement(const vec3& basePoint) const;

protected:
    void Deform(std::span<vec3> points, std::span<const vec3> base, const ModifierSpace& space) override;

private:
    std::int32_t _seed = 0;
    float _scale = 1.0f;
    bool _fractal = false;
    float _frequency = 0.25f;
    float _iterations = 6.0f;
    float _phase = 0.0f;
    float _roughness = 0.0f;
    vec3 _strength{0.0f};

    // The displacements of the last evaluation and the base they were taken
    // at: while neither the settings nor the base change (another modifier
    // of the stack moving, say), they are only added again.
    std::vector<vec3> _cachedBase;
    std::vector<vec3> _cachedDisplacement;
    std::uint64_t _cachedRevision = ~std::uint64_t{0};
};

}  // namespace wb
