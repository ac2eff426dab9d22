#include "engine/physics/internal/hull_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace wb::physics_detail {

namespace {

// Directions spread evenly over the sphere (a Fibonacci spiral), after the
// six axes, as three coordinate arrays.
struct Directions {
    std::vector<float> x, y, z;

    explicit Directions(std::size_t count) {
        const float axes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (std::size_t i = 0; i < std::min<std::size_t>(count, 6); ++i)
            Add(axes[i][0], axes[i][1], axes[i][2]);
        if (count <= 6) return;
        const std::size_t spiral = count - 6;
        const double golden = 3.14159265358979323846 * (3.0 - std::sqrt(5.0));
        for (std::size_t i = 0; i < spiral; ++i) {
            const double h = 1.0 - 2.0 * (static_cast<double>(i) + 0.5) / static_cast<double>(spiral);
            const double r = std::sqrt(std::max(0.0, 1.0 - h * h));
            const double a = golden * static_cast<double>(i);
            Add(static_cast<float>(r * std::cos(a)), static_cast<float>(h),
                static_cast<float>(r * std::sin(a)));
        }
    }
    void Add(float dx, float dy, float dz) {
        x.push_back(dx);
        y.push_back(dy);
        z.push_back(dz);
    }
};

bool Finite(const vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

std::vector<vec3> ReduceHullPoints(std::span<const vec3> points, std::size_t maxPoints) {
    if (points.size() <= maxPoints) return {points.begin(), points.end()};
    // Reach is measured from the points' middle, so a piece far from its
    // origin is sampled as evenly as one around it.
    vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const vec3& p : points) {
        if (!Finite(p)) continue;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (lo.x > hi.x) return {};
    const vec3 middle = (lo + hi) * 0.5f;

    const Directions d(maxPoints);
    const std::size_t count = d.x.size();
    std::vector<float> best(count, std::numeric_limits<float>::lowest());
    std::vector<std::uint32_t> index(count, 0);
    const float* dx = d.x.data();
    const float* dy = d.y.data();
    const float* dz = d.z.data();
    float* bestReach = best.data();
    std::uint32_t* bestIndex = index.data();
    // One pass over the points, each against every direction: the inner loop
    // is branch-free, so it runs several directions at once.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const vec3 p = points[i] - middle;
        if (!Finite(p)) continue;
        const auto at = static_cast<std::uint32_t>(i);
        for (std::size_t k = 0; k < count; ++k) {
            const float reach = p.x * dx[k] + p.y * dy[k] + p.z * dz[k];
            const bool further = reach > bestReach[k];
            bestReach[k] = further ? reach : bestReach[k];
            bestIndex[k] = further ? at : bestIndex[k];
        }
    }
    std::sort(index.begin(), index.end());
    index.erase(std::unique(index.begin(), index.end()), index.end());
    std::vector<vec3> out;
    out.reserve(index.size());
    for (std::uint32_t i : index) out.push_back(points[i]);
    return out;
}

}  // namespace wb::physics_detail
