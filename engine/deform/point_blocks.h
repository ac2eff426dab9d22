#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "engine/core/math.h"
#include "engine/deform/modifier.h"
#include "engine/deform/worker_pool.h"

namespace wb {

namespace point_blocks_detail {

constexpr std::size_t kBlock = 256;

// x, y, z = m * (x, y, z) + shift for n points.
inline void Move(float* x, float* y, float* z, std::size_t n, const glm::mat3& m, const vec3& shift) {
    const float m00 = m[0][0], m01 = m[0][1], m02 = m[0][2], m10 = m[1][0], m11 = m[1][1], m12 = m[1][2],
                m20 = m[2][0], m21 = m[2][1], m22 = m[2][2], sx = shift.x, sy = shift.y, sz = shift.z;
    for (std::size_t i = 0; i < n; ++i) {
        const float a = x[i], b = y[i], c = z[i];
        x[i] = m00 * a + m10 * b + m20 * c + sx;
        y[i] = m01 * a + m11 * b + m21 * c + sy;
        z[i] = m02 * a + m12 * b + m22 * c + sz;
    }
}

}  // namespace point_blocks_detail

// Runs work over the points in blocks, each handed over as three coordinate
// arrays in the modifier's space: work(x, y, z, count) changes them in
// place, and they go back into mesh space after. A loop over such arrays
// runs several points at once, where one over the points themselves does not.
template <class Work>
void ForEachBlock(std::span<vec3> points, const ModifierSpace& space, Work&& work) {
    constexpr std::size_t kBlock = point_blocks_detail::kBlock;
    float x[kBlock], y[kBlock], z[kBlock];
    for (std::size_t start = 0; start < points.size(); start += kBlock) {
        const std::size_t n = std::min(kBlock, points.size() - start);
        vec3* block = points.data() + start;
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = block[i].x;
            y[i] = block[i].y;
            z[i] = block[i].z;
        }
        if (!space.identity) point_blocks_detail::Move(x, y, z, n, space.toLocal, space.toLocalShift);
        work(x, y, z, n);
        if (!space.identity) point_blocks_detail::Move(x, y, z, n, space.toMesh, space.toMeshShift);
        for (std::size_t i = 0; i < n; ++i) block[i] = vec3(x[i], y[i], z[i]);
    }
}

// Below this many points a mesh is not worth sharing out: a pass over the
// 4,706 points of a sewn cushion takes tens of microseconds, about what
// waking and joining the helpers costs, and a helper the system pauses
// mid-share holds the whole frame up by milliseconds on a busy device.
constexpr std::size_t kParallelPoints = 8192;
// Points per share: a few shares per thread even for 10,000 points.
constexpr std::size_t kPointsPerShare = 1024;

// ForEachBlock over large meshes split between the space's workers: work
// runs on several threads at once (for different blocks), so it must only
// change the block it is given. Small meshes, and spaces without workers,
// run on the calling thread.
template <class Work>
void ForEachBlockInParallel(std::span<vec3> points, const ModifierSpace& space, Work&& work) {
    if (!space.workers || points.size() < kParallelPoints) {
        ForEachBlock(points, space, work);
        return;
    }
    space.workers->ForEach(points.size(), kPointsPerShare, [&](std::size_t begin, std::size_t end) {
        ForEachBlock(points.subspan(begin, end - begin), space, work);
    });
}

// Calls work(begin, end) over [0, count) in shares on the workers, or once
// on the calling thread when there are none or count is small.
template <class Work>
void ForEachShare(std::size_t count, WorkerPool* workers, Work&& work) {
    if (!workers || count < kParallelPoints) {
        work(std::size_t{0}, count);
        return;
    }
    workers->ForEach(count, kPointsPerShare, work);
}

}  // namespace wb
