/*
 * Measures a mesh as bare geometry: which vertices coincide, what volume the triangles enclose,
 * how edges are shared and whether the numbers are finite. The edge analysis welds vertices by
 * position first, so that texture seams don't count as open borders, then tallies directed edges
 * and sorts each undirected one by the counts of its two directions. The mesh is only read.
 */
#include "engine/render/mesh_topology.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace wb {

namespace {

// Orders by x, then y, then z. +0 and -0 tie here just as they do under ==. A NaN would break the
// strict ordering that sorting needs, so the caller leaves non-finite positions out.
bool LessPosition(const vec3& a, const vec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

}  // namespace

std::vector<std::uint32_t> WeldByPosition(std::span<const vec3> positions) {
    const auto n = static_cast<std::uint32_t>(positions.size());
    std::vector<std::uint32_t> weld(n);
    std::iota(weld.begin(), weld.end(), 0u);
    std::vector<std::uint32_t> order;
    order.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (IsFinite(positions[i])) order.push_back(i);
    }
    // Stable sort keeps equal positions in index order, so each run starts with its smallest index.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return LessPosition(positions[a], positions[b]);
    });
    // Passing weld[prev] along carries the run's smallest index: for equal positions at 2, 5 and
    // 9, weld[5] becomes 2 and then weld[9] copies it.
    for (std::size_t k = 1; k < order.size(); ++k) {
        const std::uint32_t prev = order[k - 1], cur = order[k];
        if (positions[prev] == positions[cur]) weld[cur] = weld[prev];
    }
    return weld;
}

// Each triangle adds six times the signed volume of its tetrahedron with the origin; corners
// (1,0,0), (0,1,0), (0,0,1) add 1, hence 1/6. On a closed mesh the parts outside cancel.
double SignedVolume(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    double sum = 0.0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const glm::dvec3 a(v[t[i]]), b(v[t[i + 1]]), c(v[t[i + 2]]);
            sum += glm::dot(a, glm::cross(b, c));
        }
    }
    return sum / 6.0;
}

MeshTopology AnalyzeTopology(const Mesh& mesh) {
    const std::vector<std::uint32_t> weld = WeldByPosition(mesh.Vertices());
    // Directed edge (a, b) -> number of triangles that run along it from a to b.
    std::unordered_map<std::uint64_t, std::uint32_t> directed;
    MeshTopology topo;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const std::uint32_t c[3] = {weld[t[i]], weld[t[i + 1]], weld[t[i + 2]]};
            if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) {
                ++topo.collapsedTriangles;
                continue;
            }
            for (int e = 0; e < 3; ++e) {
                // The start point fills the high half, so 2 to 5 and 5 to 2 get different keys.
                const std::uint64_t key = (std::uint64_t{c[e]} << 32) | c[(e + 1) % 3];
                ++directed[key];
            }
        }
    }
    for (const auto& [key, forward] : directed) {
        const auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
        const std::uint64_t reverseKey = (std::uint64_t{b} << 32) | a;
        const auto it = directed.find(reverseKey);
        const std::uint32_t backward = it == directed.end() ? 0 : it->second;
        // Visit each undirected edge once: from its smaller end, or from the only direction present.
        if (backward != 0 && a > b) continue;
        ++topo.edges;
        const std::uint32_t total = forward + backward;
        // At a total of 2, forward is 1 when the two triangles run the edge in opposite
        // directions, as matching winding does, and 2 when both run the same way.
        if (total == 1)
            ++topo.boundaryEdges;
        else if (total > 2)
            ++topo.nonManifoldEdges;
        else if (forward != 1)
            ++topo.flippedEdges;
    }
    return topo;
}

bool AllFinite(const Mesh& mesh) {
    const auto finite = [](float f) { return std::isfinite(f); };
    for (const vec3& v : mesh.Vertices())
        if (!IsFinite(v)) return false;
    for (const vec3& v : mesh.Normals())
        if (!IsFinite(v)) return false;
    for (const vec2& v : mesh.Uv0())
        if (!finite(v.x) || !finite(v.y)) return false;
    for (const vec4& v : mesh.Tangents())
        if (!IsFinite(vec3(v)) || !finite(v.w)) return false;
    for (const Color& c : mesh.Colors())
        if (!finite(c.r) || !finite(c.g) || !finite(c.b) || !finite(c.a)) return false;
    return true;
}

}  // namespace wb
