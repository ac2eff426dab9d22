/*
 * Stores triangle meshes and derives their bounds, normals and tangents. Setters check sizes and
 * indices up front, so the derivation loops can index the arrays without checking again. Tangents
 * take two passes: one sums texture directions per vertex over the triangles, the other turns the
 * sums into unit tangents with a sign. Mesh and the free function ComputeTangents share those
 * passes. Changes to geometry or channels end by raising the version.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

// NormalizeOr for vectors whose squared length under- or overflows.
[[gnu::noinline]] vec3 NormalizeSlow(const vec3& v, const vec3& fallback) {
    // NaN or infinity in any component has no direction to recover.
    if (!IsFinite(v)) return fallback;
    const float m = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    if (m == 0.0f) return fallback;
    // Divide: 1 / m overflows for the smallest subnormals.
    const vec3 s = v / m;
    // The largest component of s is now 1 in size, so the dot product lies between 1 and 3 and
    // cannot under- or overflow.
    return s / std::sqrt(glm::dot(s, s));
}

// Unit vector along v, or `fallback` when v has no usable direction. The
// common case stays inline so loops over many vertices overlap their square roots.
inline vec3 NormalizeOr(const vec3& v, const vec3& fallback) {
    // A vector of length 1e-16 has len2 = 1e-32 and takes the slow path. NaN fails both
    // comparisons and lands there too.
    const float len2 = glm::dot(v, v);
    if (len2 > 1e-30f && len2 < 1e30f) [[likely]]
        return v * (1.0f / std::sqrt(len2));
    return NormalizeSlow(v, fallback);
}

// True if every index is below vertexCount: {0, 1, 2} fits 3 vertices but not 2. An empty list
// fits any count, even 0.
bool IndicesFit(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
    // The largest index, four lanes at a time: this runs on every large mesh update.
    const std::uint32_t* p = triangles.data();
    const std::size_t n = triangles.size();
    std::uint32_t m0 = 0, m1 = 0, m2 = 0, m3 = 0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        m0 = std::max(m0, p[i]);
        m1 = std::max(m1, p[i + 1]);
        m2 = std::max(m2, p[i + 2]);
        m3 = std::max(m3, p[i + 3]);
    }
    // Up to three indices remain after the groups of four; they are folded into m0.
    for (; i < n; ++i) m0 = std::max(m0, p[i]);
    return n == 0 || std::max(std::max(m0, m1), std::max(m2, m3)) < vertexCount;
}

// Triangles() returns a reference, so its out-of-range answer has to be an object that outlives
// the call.
const std::vector<std::uint32_t> kNoTriangles;

}  // namespace

namespace {

// Per-vertex sums of the texture directions (u then v, 3 floats each) of the
// triangles around it, from Lengyel's formula.
void AccumulateTangentBasis(const vec3* positions, const vec2* uvs, std::size_t n,
                            const std::uint32_t* triangles, std::size_t indexCount, std::uint32_t indexBase,
                            float* acc) {
    // An incomplete triple at the end is ignored. acc must hold 6 * n floats, zeroed by the
    // caller, and can be fed several lists in turn.
    for (std::size_t t = 0; t + 2 < indexCount; t += 3) {
        // With indexBase 100, index 103 becomes entry 3, while 98 wraps to 4294967294 and fails
        // the test below.
        const std::uint32_t i0 = triangles[t] - indexBase, i1 = triangles[t + 1] - indexBase,
                            i2 = triangles[t + 2] - indexBase;
        // Below the base the subtraction wraps around, so one test covers both ends.
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        const vec3 e1 = positions[i1] - positions[i0], e2 = positions[i2] - positions[i0];
        const vec2 d1 = uvs[i1] - uvs[i0], d2 = uvs[i2] - uvs[i0];
        // Twice the signed area of the triangle in texture space; negative where the texture is
        // mirrored.
        const float r = d1.x * d2.y - d2.x * d1.y;
        if (r == 0.0f) {
            // No u direction (the face is mapped edge-on): keep at least the
            // gradient of v, so the tangent can still follow the texture.
            const vec3 n = glm::cross(e1, e2);
            const float n2 = glm::dot(n, n);
            // Written as a negation so that NaN is skipped along with zero-area triangles.
            if (!(n2 > 0.0f)) continue;
            // g lies in the face and satisfies dot(g, e1) = d1.y and dot(g, e2) = d2.y: a step
            // along an edge changes v by that edge's own amount.
            const vec3 g = (glm::cross(e2, n) * d1.y + glm::cross(n, e1) * d2.y) / n2;
            if (!IsFinite(g)) continue;
            for (const std::uint32_t i : {i0, i1, i2}) {
                float* a = acc + 6 * static_cast<std::size_t>(i);
                // Only the v half is written. The u half stays as it was, which lets
                // FinishTangents notice that u gave no direction.
                a[3] += g.x;
                a[4] += g.y;
                a[5] += g.z;
            }
            continue;
        }
        if (!std::isfinite(r)) continue;
        const float inv = 1.0f / r;
        // Solves e1 = u * d1.x + v * d1.y and the same for e2. Edges (1,0,0) and (0,1,0) with uv
        // steps (1,0) and (0,1) give r = 1, u = (1,0,0), v = (0,1,0).
        const vec3 u = (e1 * d2.y - e2 * d1.y) * inv;
        const vec3 v = (e2 * d1.x - e1 * d2.x) * inv;
        // A tiny r can overflow inv. One such triangle would spoil the sums of its three vertices,
        // so it is dropped whole.
        if (!IsFinite(u) || !IsFinite(v)) continue;
        for (const std::uint32_t i : {i0, i1, i2}) {
            float* a = acc + 6 * static_cast<std::size_t>(i);
            a[0] += u.x;
            a[1] += u.y;
            a[2] += u.z;
            a[3] += v.x;
            a[4] += v.y;
            a[5] += v.z;
        }
    }
}

void FinishTangents(const vec3* normals, std::size_t n, const float* acc, vec4* tangents) {
    for (std::size_t i = 0; i < n; ++i) {
        const float* a = acc + 6 * i;
        const vec3 u(a[0], a[1], a[2]), v(a[3], a[4], a[5]);
        // Supplied normals need not have unit length, but the projection below is only right for a
        // unit normal.
        const vec3 nrm = NormalizeOr(normals[i], vec3(0, 1, 0));
        // Gram-Schmidt against the normal. Where u does not change (a face
        // mapped edge-on) the tangent comes from v instead, and only with
        // neither from any perpendicular.
        vec3 t = NormalizeOr(u - nrm * glm::dot(nrm, u), vec3(0.0f));
        // For normal +z and v along +y the cross product gives +x, the direction u would have on
        // an unmirrored face.
        if (t == vec3(0.0f)) t = NormalizeOr(glm::cross(v, nrm), vec3(0.0f));
        if (t == vec3(0.0f)) t = AnyPerpendicular(nrm);
        // The bitangent is rebuilt as cross(nrm, t) * w. With normal +z and tangent +x that cross
        // product is +y, so v along -y gives -1; a zero v gives +1.
        const float w = glm::dot(glm::cross(nrm, t), v) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = vec4(t, w);
    }
}

}  // namespace

vec3 AnyPerpendicular(const vec3& n) {
    // Cross with the world axis least aligned with n.
    const vec3 a = std::abs(n.x) <= std::abs(n.y) && std::abs(n.x) <= std::abs(n.z) ? vec3(1, 0, 0)
                   : std::abs(n.y) <= std::abs(n.z)                                 ? vec3(0, 1, 0)
                                                                                    : vec3(0, 0, 1);
    // For a unit n the chosen axis keeps this product at least about 0.8 long. n = (0,1,0) picks
    // the x axis and yields (0,0,-1). The fallback serves a zero or non-finite n.
    return NormalizeOr(glm::cross(n, a), vec3(1, 0, 0));
}

// With an unchanged count, normals and tangents are kept as they are, so a caller that moves
// vertices must recalculate them itself.
void Mesh::SetVertices(std::vector<vec3> vertices) {
    const std::size_t count = vertices.size();
    if (count != _vertices.size()) {
        if (_uv0.size() != count) _uv0.clear();
        if (_normals.size() != count) _normals.clear();
        if (_tangents.size() != count) _tangents.clear();
        if (_colors.size() != count) _colors.clear();
        for (auto& list : _subMeshes) {
            // The whole list goes, not just the bad triangles, but its slot stays, so the other
            // sub-meshes keep their numbers.
            if (!IndicesFit(list, count)) list.clear();
        }
    }
    _vertices = std::move(vertices);
    // Must follow the move, as it reads _vertices. It raises the version too, so one call adds 2;
    // compare versions for difference, not for step size.
    RecalculateBounds();
    _Touch();
}

// An empty vector removes the channel. Otherwise the size must match the current vertices, so set
// those first; the other channel setters follow the same rule.
bool Mesh::SetUv0(std::vector<vec2> uv) {
    if (!uv.empty() && uv.size() != _vertices.size()) return false;
    _uv0 = std::move(uv);
    _Touch();
    return true;
}

bool Mesh::SetNormals(std::vector<vec3> normals) {
    if (!normals.empty() && normals.size() != _vertices.size()) return false;
    _normals = std::move(normals);
    _Touch();
    return true;
}

bool Mesh::SetTangents(std::vector<vec4> tangents) {
    if (!tangents.empty() && tangents.size() != _vertices.size()) return false;
    _tangents = std::move(tangents);
    _Touch();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != _vertices.size()) return false;
    _colors = std::move(colors);
    _Touch();
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    _subMeshes.resize(static_cast<std::size_t>(std::max(count, 0)));
    _Touch();
}

const std::vector<std::uint32_t>& Mesh::Triangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return kNoTriangles;
    return _subMeshes[static_cast<std::size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int subMesh) {
    // Checked before the resize, so a refused list does not leave extra sub-meshes behind.
    if (subMesh < 0 || triangles.size() % 3 != 0 || !IndicesFit(triangles, _vertices.size())) return false;
    // Setting sub-mesh 3 on a mesh that has one makes four, with 1 and 2 empty.
    if (subMesh >= SubMeshCount()) _subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    _Touch();
    return true;
}

std::vector<std::uint32_t> Mesh::AllTriangles() const {
    std::vector<std::uint32_t> all;
    all.reserve(TriangleCount() * 3);
    for (const auto& list : _subMeshes) all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::size_t Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& list : _subMeshes) n += list.size() / 3;
    return n;
}

void Mesh::RecalculateBounds() {
    Bounds b;
    if (!_vertices.empty()) {
        // Starts from a real vertex, since starting from zero would stretch the box to the origin.
        float x0 = _vertices.front().x, y0 = _vertices.front().y, z0 = _vertices.front().z;
        float x1 = x0, y1 = y0, z1 = z0;
        for (const vec3& v : _vertices) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
            z0 = std::min(z0, v.z);
            z1 = std::max(z1, v.z);
        }
        b.min = vec3(x0, y0, z0);
        b.max = vec3(x1, y1, z1);
    }
    _bounds = b;
    _Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<vec3> sum(_vertices.size(), vec3(0.0f));
    for (const auto& list : _subMeshes) {
        // Indices are used unchecked here; the setters keep them below the vertex count.
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const std::uint32_t i0 = list[t], i1 = list[t + 1], i2 = list[t + 2];
            const vec3 p0 = _vertices[i0];
            // The unnormalised cross product weights each face by its area, so a
            // sliver next to a real face barely moves the normal.
            const vec3 face = glm::cross(_vertices[i1] - p0, _vertices[i2] - p0);
            // A non-finite face would turn the sums of its three vertices into NaN, and with them
            // the neighbouring shading.
            if (!IsFinite(face) || face == vec3(0.0f)) continue;
            sum[i0] += face;
            sum[i1] += face;
            sum[i2] += face;
        }
    }
    for (vec3& n : sum) n = NormalizeOr(n, vec3(0, 1, 0));
    _normals = std::move(sum);
    _Touch();
}

void Mesh::RecalculateTangents() {
    // Existing normals are used as they are, even if the vertices have moved since.
    if (_normals.size() != _vertices.size()) RecalculateNormals();
    const std::size_t n = _vertices.size();
    std::vector<float> acc(6 * n, 0.0f);
    // Without uv0 the sums stay zero, so each vertex gets an arbitrary perpendicular with w = 1.
    if (!_uv0.empty()) {
        for (const auto& list : _subMeshes) {
            AccumulateTangentBasis(_vertices.data(), _uv0.data(), n, list.data(), list.size(), 0, acc.data());
        }
    }
    std::vector<vec4> tangents(n);
    FinishTangents(_normals.data(), n, acc.data(), tangents.data());
    _tangents = std::move(tangents);
    _Touch();
}

// The version keeps rising instead of restarting, so a mirror of the old content sees the change.
// The name is kept.
void Mesh::Clear() {
    _vertices.clear();
    _uv0.clear();
    _normals.clear();
    _tangents.clear();
    _colors.clear();
    _subMeshes.clear();
    _bounds = Bounds{};
    _Touch();
}

void ComputeTangents(std::span<const vec3> positions, std::span<const vec3> normals,
                     std::span<const vec2> uvs, std::span<const std::uint32_t> triangles,
                     std::uint32_t indexBase, std::span<vec4> tangents) {
    const std::size_t n = positions.size();
    // On a size mismatch the output span is left untouched.
    if (normals.size() != n || uvs.size() != n || tangents.size() != n) return;
    std::vector<float> acc(6 * n, 0.0f);
    AccumulateTangentBasis(positions.data(), uvs.data(), n, triangles.data(), triangles.size(), indexBase,
                           acc.data());
    FinishTangents(normals.data(), n, acc.data(), tangents.data());
}

}  // namespace wb
