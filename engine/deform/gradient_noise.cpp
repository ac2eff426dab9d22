#include "engine/deform/gradient_noise.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/deform/vector_clones.h"

namespace wb {

namespace {

// Everything below is branch-free arithmetic on plain floats and integers,
// inlined into the loops over many points, so those loops vectorise.

// Final mix of a corner's hash. The low bits pick the gradients, and the low
// bits of a product see only the low bits of the coordinate, so they take in
// the high ones.
inline std::uint32_t Mix(std::uint32_t h) {
    return h ^ (h >> 16);
}

// v with its sign flipped when the given bit of h is set.
inline float Flip(float v, std::uint32_t h, int bit) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(v) ^ ((h << (31 - bit)) & 0x80000000u));
}

// Dot product with one of the eight cube diagonals, picked by three bits.
inline float Dot(std::uint32_t h, int bit, float x, float y, float z) {
    return Flip(x, h, bit) + Flip(y, h, bit + 1) + Flip(z, h, bit + 2);
}

inline float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp1(float v) {
    return std::min(std::max(v, -1.0f), 1.0f);
}

// Points far outside any mesh are held at a distance where the cell index
// still fits an int; a NaN becomes 0.
inline float Tame(float v) {
    constexpr float kLimit = 1048576.0f;
    const float c = std::min(std::max(v, -kLimit), kLimit);
    return c == c ? c : 0.0f;
}

inline std::int32_t FloorToInt(float v) {
    const auto i = static_cast<std::int32_t>(v);
    return i - static_cast<std::int32_t>(v < static_cast<float>(i));
}

// The lattice cell around a point, the hashes of its eight corners and the
// point's place inside the cell.
struct Corners {
    std::uint32_t h000, h100, h010, h110, h001, h101, h011, h111;
    float x, y, z;  // place in the cell, 0 to 1
    float u, v, w;  // the same, faded
};

[[gnu::always_inline]] inline Corners CornersAt(float px, float py, float pz, std::uint32_t seed) {
    px = Tame(px);
    py = Tame(py);
    pz = Tame(pz);
    const std::int32_t ix = FloorToInt(px), iy = FloorToInt(py), iz = FloorToInt(pz);
    // The coordinates' products are shared by the eight corners.
    const std::uint32_t x0 = static_cast<std::uint32_t>(ix) * 0x8da6b343u, x1 = x0 + 0x8da6b343u;
    const std::uint32_t y0 = static_cast<std::uint32_t>(iy) * 0xd8163841u, y1 = y0 + 0xd8163841u;
    const std::uint32_t zc = static_cast<std::uint32_t>(iz) * 0xcb1ab31fu;
    const std::uint32_t z0 = zc ^ seed, z1 = (zc + 0xcb1ab31fu) ^ seed;
    Corners c;
    c.h000 = Mix(x0 ^ y0 ^ z0);
    c.h100 = Mix(x1 ^ y0 ^ z0);
    c.h010 = Mix(x0 ^ y1 ^ z0);
    c.h110 = Mix(x1 ^ y1 ^ z0);
    c.h001 = Mix(x0 ^ y0 ^ z1);
    c.h101 = Mix(x1 ^ y0 ^ z1);
    c.h011 = Mix(x0 ^ y1 ^ z1);
    c.h111 = Mix(x1 ^ y1 ^ z1);
    c.x = px - static_cast<float>(ix);
    c.y = py - static_cast<float>(iy);
    c.z = pz - static_cast<float>(iz);
    c.u = Fade(c.x);
    c.v = Fade(c.y);
    c.w = Fade(c.z);
    return c;
}

// One channel of noise; channel c reads bits 3c to 3c + 2 of each hash.
[[gnu::always_inline]] inline float Channel(const Corners& c, int shift) {
    const float x = c.x, y = c.y, z = c.z, x1 = x - 1.0f, y1 = y - 1.0f, z1 = z - 1.0f;
    const float a = Lerp(Dot(c.h000, shift, x, y, z), Dot(c.h100, shift, x1, y, z), c.u);
    const float b = Lerp(Dot(c.h010, shift, x, y1, z), Dot(c.h110, shift, x1, y1, z), c.u);
    const float d = Lerp(Dot(c.h001, shift, x, y, z1), Dot(c.h101, shift, x1, y, z1), c.u);
    const float e = Lerp(Dot(c.h011, shift, x, y1, z1), Dot(c.h111, shift, x1, y1, z1), c.u);
    // Diagonal gradients reach 1.5 at most (all eight corners pointing at
    // the middle of the cell); 2/3 brings that to 1.
    return Clamp1(Lerp(Lerp(a, b, c.v), Lerp(d, e, c.v), c.w) * (2.0f / 3.0f));
}

// Points go through in blocks, split into coordinate arrays the vectoriser likes.
constexpr std::size_t kBlock = 256;

struct Block {
    float x[kBlock], y[kBlock], z[kBlock];
    float nx[kBlock], ny[kBlock], nz[kBlock];
};

[[gnu::always_inline]] inline void Load(Block& b, const vec3* points, std::size_t n, float frequency) {
    for (std::size_t i = 0; i < n; ++i) {
        b.x[i] = points[i].x * frequency;
        b.y[i] = points[i].y * frequency;
        b.z[i] = points[i].z * frequency;
    }
}

[[gnu::always_inline]] inline void Noise(Block& b, std::size_t n, std::uint32_t seed) {
    for (std::size_t i = 0; i < n; ++i) {
        const Corners c = CornersAt(b.x[i], b.y[i], b.z[i], seed);
        b.nx[i] = Channel(c, 0);
        b.ny[i] = Channel(c, 3);
        b.nz[i] = Channel(c, 6);
    }
}

std::uint32_t OctaveSeed(std::uint32_t seed, int octave) {
    // Each octave its own seed, so octaves do not line up at the origin.
    return seed + 0x9e3779b9u * static_cast<std::uint32_t>(octave);
}

struct Octaves {
    int whole;
    float octaves;
    float gain;

    Octaves(float count, float g)
        : octaves(std::isfinite(count) ? std::clamp(count, 1.0f, 10.0f) : 1.0f),
          gain(std::isfinite(g) ? g : 0.5f) {
        whole = static_cast<int>(std::ceil(octaves));
    }
    // The last octave of a fractional count comes in by its fraction.
    float Share(int k) const {
        return (k == whole - 1 && octaves < static_cast<float>(whole)) ? octaves - static_cast<float>(k)
                                                                       : 1.0f;
    }
};

WB_VECTOR_CLONES void GradientBlock(const vec3* points, std::size_t n, std::uint32_t seed, vec3* out) {
    Block block;
    Load(block, points, n, 1.0f);
    Noise(block, n, seed);
    for (std::size_t i = 0; i < n; ++i) out[i] = {block.nx[i], block.ny[i], block.nz[i]};
}

WB_VECTOR_CLONES void FractalBlock(const vec3* points, std::size_t n, std::uint32_t seed, const Octaves& o,
                                   vec3* out) {
    Block block;
    float sx[kBlock] = {}, sy[kBlock] = {}, sz[kBlock] = {};
    float amplitude = 1.0f, frequency = 1.0f, total = 0.0f;
    for (int k = 0; k < o.whole; ++k) {
        const float a = amplitude * o.Share(k);
        Load(block, points, n, frequency);
        Noise(block, n, OctaveSeed(seed, k));
        for (std::size_t i = 0; i < n; ++i) {
            sx[i] += a * block.nx[i];
            sy[i] += a * block.ny[i];
            sz[i] += a * block.nz[i];
        }
        total += a;
        amplitude *= o.gain;
        frequency *= 2.0f;
    }
    const float scale = total > 0.0f ? 1.0f / total : 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = glm::clamp(vec3(sx[i], sy[i], sz[i]) * scale, vec3(-1.0f), vec3(1.0f));
}

}  // namespace

float GradientNoise(const vec3& point, std::uint32_t seed) {
    return Channel(CornersAt(point.x, point.y, point.z, seed), 0);
}

vec3 GradientNoise3(const vec3& point, std::uint32_t seed) {
    const Corners c = CornersAt(point.x, point.y, point.z, seed);
    return {Channel(c, 0), Channel(c, 3), Channel(c, 6)};
}

void GradientNoise3(std::span<const vec3> points, std::uint32_t seed, std::span<vec3> out) {
    if (out.size() < points.size()) return;
    for (std::size_t start = 0; start < points.size(); start += kBlock)
        GradientBlock(points.data() + start, std::min(kBlock, points.size() - start), seed,
                      out.data() + start);
}

vec3 FractalNoise3(const vec3& point, std::uint32_t seed, float octaves, float gain) {
    vec3 out;
    FractalNoise3(std::span<const vec3>(&point, 1), seed, octaves, gain, std::span<vec3>(&out, 1));
    return out;
}

void FractalNoise3(std::span<const vec3> points, std::uint32_t seed, float octaves, float gain,
                   std::span<vec3> out) {
    if (out.size() < points.size()) return;
    const Octaves o(octaves, gain);
    for (std::size_t start = 0; start < points.size(); start += kBlock)
        FractalBlock(points.data() + start, std::min(kBlock, points.size() - start), seed, o,
                     out.data() + start);
}

}  // namespace wb
