#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_primitives.h"

namespace wb::testing {

// A prism: the counter-clockwise polygon (in xy, star-shaped from its first
// corner) extruded from z = -depth/2 to +depth/2, each face with its own
// vertices as a real model has them.
inline Mesh MakePrism(const std::vector<vec2>& polygon, float depth) {
    std::vector<vec3> v;
    std::vector<vec3> n;
    std::vector<vec2> uv;
    std::vector<std::uint32_t> t;
    const float h = depth * 0.5f;
    const auto n0 = static_cast<std::uint32_t>(polygon.size());
    for (float z : {-h, h}) {
        const auto base = static_cast<std::uint32_t>(v.size());
        for (const vec2& p : polygon) {
            v.emplace_back(p, z);
            n.emplace_back(0.0f, 0.0f, z < 0.0f ? -1.0f : 1.0f);
            uv.push_back(p);
        }
        for (std::uint32_t i = 1; i + 1 < n0; ++i) {
            if (z < 0.0f)
                t.insert(t.end(), {base, base + i + 1, base + i});
            else
                t.insert(t.end(), {base, base + i, base + i + 1});
        }
    }
    for (std::uint32_t i = 0; i < n0; ++i) {
        const vec2 a = polygon[i], b = polygon[(i + 1) % n0];
        const vec3 side = glm::normalize(vec3(b.y - a.y, a.x - b.x, 0.0f));
        const auto base = static_cast<std::uint32_t>(v.size());
        for (const vec3& p : {vec3(a, -h), vec3(b, -h), vec3(b, h), vec3(a, h)}) {
            v.push_back(p);
            n.push_back(side);
        }
        const float len = glm::length(b - a);
        uv.insert(uv.end(), {{0, 0}, {len, 0}, {len, depth}, {0, depth}});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Mesh m;
    m.SetVertices(std::move(v));
    m.SetNormals(std::move(n));
    m.SetUv0(std::move(uv));
    m.SetTriangles(std::move(t), 0);
    m.RecalculateTangents();
    return m;
}

// An L-shaped bar: the union of [0, 2] x [0, 1] and [0, 1] x [0, 2], 3 deep.
inline Mesh MakeLBar() {
    return MakePrism({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f);
}

// Two meshes in one (vertices and triangles of b after a's).
inline Mesh Combine(const Mesh& a, const Mesh& b) {
    std::vector<vec3> v = a.Vertices(), n = a.Normals();
    std::vector<vec2> uv = a.Uv0();
    v.insert(v.end(), b.Vertices().begin(), b.Vertices().end());
    n.insert(n.end(), b.Normals().begin(), b.Normals().end());
    uv.insert(uv.end(), b.Uv0().begin(), b.Uv0().end());
    std::vector<std::uint32_t> t = a.Triangles(0);
    const auto base = static_cast<std::uint32_t>(a.VertexCount());
    for (std::uint32_t i : b.Triangles(0)) t.push_back(base + i);
    Mesh m;
    m.SetVertices(std::move(v));
    m.SetNormals(std::move(n));
    m.SetUv0(std::move(uv));
    m.SetTriangles(std::move(t), 0);
    m.RecalculateTangents();
    return m;
}

}  // namespace wb::testing
