#pragma once

#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace wb {

// Perlin gradient noise in three dimensions: the same value for the same
// point and seed, every time. Each value lies in [-1, 1], is 0 at every
// lattice point and varies smoothly (continuous first and second derivatives).
// Each lattice point takes its gradient from a hash of its cell and the seed,
// so there are no tables and no state.
float GradientNoise(const vec3& point, std::uint32_t seed);

// Three independent noise values at one point, for little more than the
// price of one: the lattice walk and the hashes are shared, and each channel
// takes its own gradients from other bits of the same hash.
vec3 GradientNoise3(const vec3& point, std::uint32_t seed);

// GradientNoise3 of many points at once (the same values, faster); out has
// one entry per point.
void GradientNoise3(std::span<const vec3> points, std::uint32_t seed, std::span<vec3> out);

// Sum of octaves of GradientNoise3, each twice the frequency of the one
// before and gain times its amplitude, divided by the sum of the amplitudes
// so the result stays in [-1, 1]. A fractional octave count weighs the last
// octave by its fraction. Counts are clamped to [1, 10].
vec3 FractalNoise3(const vec3& point, std::uint32_t seed, float octaves, float gain);
void FractalNoise3(std::span<const vec3> points, std::uint32_t seed, float octaves, float gain,
                   std::span<vec3> out);

}  // namespace wb
