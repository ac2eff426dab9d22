#include "engine/deform/gradient_noise.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

// Everything below is branch-free arithmetic on plain floats and integers,
// inlined into the loops over many points, so those loops vectorise.

inline std::uint32_t HashCorner(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t seed) {
    std::uint32_t h = seed ^ (x * 0x8da6b343u) ^ (y * 0xd8163841u) ^ (z * 0xcb1ab31fu);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// One gradient component from three bits of a hash: -1, -5/7, ... 5/7, 1.
inline float Component(std::uint32_t h, int shift) {
    return static_cast<float>(static_cast<std::int32_t>((h >> shift) & 7u)) * (2.0f / 7.0f) - 1.0f;
}

inline float Dot(std::uint32_t h, int shift, float x, float y, float z) {
    return Component(h, shift) * x + Component(h, shift + 3) * y + Component(h, shift + 6) * z;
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
    const auto cx = static_cast<std::uint32_t>(ix), cy = static_cast<std::uint32_t>(iy),
               cz = static_cast<std::uint32_t>(iz);
    Corners c;
    c.h000 = HashCorner(cx, cy, cz, seed);
    c.h100 = HashCorner(cx + 1, cy, cz, seed);
    c.h010 = HashCorner(cx, cy + 1, cz, seed);
    c.h110 = HashCorner(cx + 1, cy + 1, cz, seed);
    c.h001 = HashCorner(cx, cy, cz + 1, seed);
    c.h101 = HashCorner(cx + 1, cy, cz + 1, seed);
    c.h011 = HashCorner(cx, cy + 1, cz + 1, seed);
    c.h111 = HashCorner(cx + 1, cy + 1, cz + 1, seed);
    c.x = px - static_cast<float>(ix);
    c.y = py - static_cast<float>(iy);
    c.z = pz - static_cast<float>(iz);
    c.u = Fade(c.x);
    c.v = Fade(c.y);
    c.w = Fade(c.z);
    return c;
}

// One channel of noise; channel c reads bits 9c to 9c + 8 of each hash.
[[gnu::always_inline]] inline float Channel(const Corners& c, int shift) {
    const float x = c.x, y = c.y, z = c.z, x1 = x - 1.0f, y1 = y - 1.0f, z1 = z - 1.0f;
    const float a = Lerp(Dot(c.h000, shift, x, y, z), Dot(c.h100, shift, x1, y, z), c.u);
    const float b = Lerp(Dot(c.h010, shift, x, y1, z), Dot(c.h110, shift, x1, y1, z), c.u);
    const float d = Lerp(Dot(c.h001, shift, x, y, z1), Dot(c.h101, shift, x1, y, z1), c.u);
    const float e = Lerp(Dot(c.h011, shift, x, y1, z1), Dot(c.h111, shift, x1, y1, z1), c.u);
    return Clamp1(Lerp(Lerp(a, b, c.v), Lerp(d, e, c.v), c.w));
}

// Points go through in blocks, split into coordinate arrays the vectoriser likes.
constexpr std::size_t kBlock = 256;

struct Block {
    float x[kBlock], y[kBlock], z[kBlock];
    float nx[kBlock], ny[kBlock], nz[kBlock];
    std::size_t count = 0;

    void Load(std::span<const vec3> points, float frequency) {
        count = points.size();
        for (std::size_t i = 0; i < count; ++i) {
            x[i] = points[i].x * frequency;
            y[i] = points[i].y * frequency;
            z[i] = points[i].z * frequency;
        }
    }

    void Noise(std::uint32_t seed) {
        for (std::size_t i = 0; i < count; ++i) {
            const Corners c = CornersAt(x[i], y[i], z[i], seed);
            nx[i] = Channel(c, 0);
            ny[i] = Channel(c, 9);
            nz[i] = Channel(c, 18);
        }
    }
};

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

}  // namespace

float GradientNoise(const vec3& point, std::uint32_t seed) {
    return Channel(CornersAt(point.x, point.y, point.z, seed), 0);
}

vec3 GradientNoise3(const vec3& point, std::uint32_t seed) {
    const Corners c = CornersAt(point.x, point.y, point.z, seed);
    return {Channel(c, 0), Channel(c, 9), Channel(c, 18)};
}

void GradientNoise3(std::span<const vec3> points, std::uint32_t seed, std::span<vec3> out) {
    if (out.size() < points.size()) return;
    Block block;
    for (std::size_t start = 0; start < points.size(); start += kBlock) {
        block.Load(points.subspan(start, std::min(kBlock, points.size() - start)), 1.0f);
        block.Noise(seed);
        for (std::size_t i = 0; i < block.count; ++i)
            out[start + i] = {block.nx[i], block.ny[i], block.nz[i]};
    }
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
    Block block;
    for (std::size_t start = 0; start < points.size(); start += kBlock) {
        const auto part = points.subspan(start, std::min(kBlock, points.size() - start));
        float sx[kBlock] = {}, sy[kBlock] = {}, sz[kBlock] = {};
        float amplitude = 1.0f, frequency = 1.0f, total = 0.0f;
        for (int k = 0; k < o.whole; ++k) {
            const float a = amplitude * o.Share(k);
            block.Load(part, frequency);
            block.Noise(OctaveSeed(seed, k));
            for (std::size_t i = 0; i < block.count; ++i) {
                sx[i] += a * block.nx[i];
                sy[i] += a * block.ny[i];
                sz[i] += a * block.nz[i];
            }
            total += a;
            amplitude *= o.gain;
            frequency *= 2.0f;
        }
        const float scale = total > 0.0f ? 1.0f / total : 0.0f;
        for (std::size_t i = 0; i < part.size(); ++i)
            out[start + i] = glm::clamp(vec3(sx[i], sy[i], sz[i]) * scale, vec3(-1.0f), vec3(1.0f));
    }
}

}  // namespace wb
