/*
 * Moves vertices by smooth noise sampled at their base positions, and keeps the displacements so
 * that an unchanged modifier on an unchanged base only adds them again. SamplerFor condenses the
 * settings into a small sampler, or nothing when the scale is unusable. Deform takes base points
 * to modifier space, samples them in blocks and brings the displacements back to mesh space.
 */
#include "engine/deform/noise_modifier.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/deform/gradient_noise.h"
#include "engine/deform/point_blocks.h"

namespace wb {

namespace {

struct NoiseSampler {
    float invScale;
    vec3 shift;
    std::uint32_t seed;
    bool fractal;
    float octaves;
    float gain;

    vec3 operator()(const vec3& basePoint) const {
        const vec3 at = basePoint * invScale + shift;
        return fractal ? FractalNoise3(at, seed, octaves, gain) : GradientNoise3(at, seed);
    }
    // Unlike the single-point form, this expects positions already scaled and shifted; Deform does
    // both while filling its block.
    void operator()(std::span<const vec3> at, std::span<vec3> out) const {
        if (fractal) {
            FractalNoise3(at, seed, octaves, gain, out);
        } else {
            GradientNoise3(at, seed, out);
        }
    }
};

std::optional<NoiseSampler> SamplerFor(const NoiseModifier& m) {
    // The negated comparison refuses a NaN scale along with zero and negative ones.
    if (!(m.scale() > 0.0f) || !std::isfinite(m.scale())) return std::nullopt;
    float slide = m.phase() * m.frequency();
    if (!std::isfinite(slide)) slide = 0.0f;
    const float rough = std::isfinite(m.roughness()) ? std::clamp(m.roughness(), 0.0f, 1.0f) : 0.0f;
    // The phase slides the pattern off every lattice axis, so the slide
    // never lines up with the cells.
    const vec3 slideDirection(0.5773f, 0.6571f, 0.4851f);
    // The shift is added after the division by scale, so it counts in noise cells: phase 2 at
    // frequency 0.25 slides 0.5 cells, whatever the scale. Roughness 0.5 gives a gain of 0.75.
    return NoiseSampler{1.0f / m.scale(), slideDirection * slide, static_cast<std::uint32_t>(m.seed()),
                        m.fractal(),      m.iterations(),         0.5f + 0.5f * rough};
}

}  // namespace

void NoiseModifier::Fields(FieldVisitor& v) {
    Modifier::Fields(v);
    v("seed", _seed);
    v("scale", _scale);
    v("fractal", _fractal);
    v("frequency", _frequency);
    v("iterations", _iterations);
    v("phase", _phase);
    v("roughness", _roughness);
    v("strength", _strength);
}

// Takes no part in the cache, and the result stays along the modifier's axes, where Deform turns
// its own into mesh space.
vec3 NoiseModifier::Displacement(const vec3& basePoint) const {
    const auto sample = SamplerFor(*this);
    return sample ? (*sample)(basePoint)*_strength : vec3(0.0f);
}

void NoiseModifier::Deform(std::span<vec3> points, std::span<const vec3> base, const ModifierSpace& space) {
    if (_strength == vec3(0.0f)) return;
    const auto sample = SamplerFor(*this);
    if (!sample) return;
    const std::size_t count = points.size();
    // The revision stands for the settings, gizmo included, since the kept displacements have
    // toMesh and strength worked in. The sizes must be compared before the bytes, or memcmp could
    // read past the kept base.
    const bool kept = _cachedRevision == revision() && _cachedBase.size() == count &&
                      (count == 0 || std::memcmp(_cachedBase.data(), base.data(), count * sizeof(vec3)) == 0);
    if (!kept) {
        _cachedDisplacement.resize(count);
        const NoiseSampler sampler = *sample;
        ForEachShare(count, space.workers, [&](std::size_t begin, std::size_t end) {
            // In blocks, so the noise of many points is taken at once.
            constexpr std::size_t kBlock = 256;
            vec3 at[kBlock];
            for (std::size_t start = begin; start < end; start += kBlock) {
                const std::size_t n = std::min(kBlock, end - start);
                for (std::size_t i = 0; i < n; ++i)
                    at[i] = space.ToLocal(base[start + i]) * sampler.invScale + sampler.shift;
                const std::span<vec3> out(_cachedDisplacement.data() + start, n);
                sampler(std::span<const vec3>(at, n), out);
                // Strength applies along the modifier's axes; the displacement
                // is kept in mesh space, ready to add.
                for (vec3& d : out) d = space.identity ? d * _strength : space.toMesh * (d * _strength);
            }
        });
        _cachedBase.assign(base.begin(), base.end());
        _cachedRevision = revision();
    }
    // Added to the current points, not to the base, so what earlier modifiers did is kept.
    for (std::size_t i = 0; i < count; ++i) points[i] += _cachedDisplacement[i];
}

}  // namespace wb
