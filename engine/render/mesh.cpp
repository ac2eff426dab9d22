#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

bool IsFinite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Unit vector along v, or `fallback` when v has no usable direction. Scaling by
// the largest component first keeps tiny but valid vectors from underflowing.
vec3 NormalizeOr(const vec3& v, const vec3& fallback) {
    if (!IsFinite(v)) return fallback;
    const float m = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    if (m == 0.0f) return fallback;
    const vec3 s = v / m;
    return s / std::sqrt(glm::dot(s, s));
}

bool IndicesFit(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
    return std::all_of(triangles.begin(), triangles.end(),
                       [vertexCount](std::uint32_t i) { return i < vertexCount; });
}

const std::vector<std::uint32_t> kNoTriangles;

}  // namespace

vec3 AnyPerpendicular(const vec3& n) {
    // Cross with the world axis least aligned with n.
    const vec3 a = std::abs(n.x) <= std::abs(n.y) && std::abs(n.x) <= std::abs(n.z) ? vec3(1, 0, 0)
                   : std::abs(n.y) <= std::abs(n.z)                                 ? vec3(0, 1, 0)
                                                                                    : vec3(0, 0, 1);
    return NormalizeOr(glm::cross(n, a), vec3(1, 0, 0));
}

void Mesh::SetVertices(std::vector<vec3> vertices) {
    const std::size_t count = vertices.size();
    if (count != _vertices.size()) {
        if (_uv0.size() != count) _uv0.clear();
        if (_normals.size() != count) _normals.clear();
        if (_tangents.size() != count) _tangents.clear();
        if (_colors.size() != count) _colors.clear();
        for (auto& list : _subMeshes) {
            if (!IndicesFit(list, count)) list.clear();
        }
    }
    _vertices = std::move(vertices);
    RecalculateBounds();
    _Touch();
}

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
    if (subMesh < 0 || triangles.size() % 3 != 0 || !IndicesFit(triangles, _vertices.size())) return false;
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
        b.min = b.max = _vertices.front();
        for (const vec3& v : _vertices) {
            b.min = glm::min(b.min, v);
            b.max = glm::max(b.max, v);
        }
    }
    _bounds = b;
    _Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<vec3> sum(_vertices.size(), vec3(0.0f));
    for (const auto& list : _subMeshes) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const std::uint32_t i0 = list[t], i1 = list[t + 1], i2 = list[t + 2];
            const vec3 p0 = _vertices[i0];
            // The unnormalised cross product weights each face by its area, so a
            // sliver next to a real face barely moves the normal.
            const vec3 face = glm::cross(_vertices[i1] - p0, _vertices[i2] - p0);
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
    if (_normals.size() != _vertices.size()) RecalculateNormals();
    std::vector<vec4> tangents(_vertices.size(), vec4(1, 0, 0, 1));
    const std::vector<vec2> noUv(_uv0.empty() ? _vertices.size() : 0, vec2(0.0f));
    const std::vector<vec2>& uv = _uv0.empty() ? noUv : _uv0;
    const std::vector<std::uint32_t> all = AllTriangles();
    ComputeTangents(_vertices, _normals, uv, all, 0, tangents);
    _tangents = std::move(tangents);
    _Touch();
}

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
    if (normals.size() != n || uvs.size() != n || tangents.size() != n) return;
    std::vector<vec3> uDir(n, vec3(0.0f)), vDir(n, vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t i0 = triangles[t] - indexBase, i1 = triangles[t + 1] - indexBase,
                            i2 = triangles[t + 2] - indexBase;
        if (triangles[t] < indexBase || triangles[t + 1] < indexBase || triangles[t + 2] < indexBase)
            continue;
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        const vec3 e1 = positions[i1] - positions[i0], e2 = positions[i2] - positions[i0];
        const vec2 d1 = uvs[i1] - uvs[i0], d2 = uvs[i2] - uvs[i0];
        const float r = d1.x * d2.y - d2.x * d1.y;
        if (r == 0.0f || !std::isfinite(r)) continue;
        const vec3 s = (e1 * d2.y - e2 * d1.y) / r;
        const vec3 w = (e2 * d1.x - e1 * d2.x) / r;
        if (!IsFinite(s) || !IsFinite(w)) continue;
        for (std::uint32_t i : {i0, i1, i2}) {
            uDir[i] += s;
            vDir[i] += w;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const vec3 nrm = NormalizeOr(normals[i], vec3(0, 1, 0));
        // Gram-Schmidt against the normal; a missing direction gets any perpendicular.
        const vec3 along = uDir[i] - nrm * glm::dot(nrm, uDir[i]);
        const vec3 t = NormalizeOr(along, AnyPerpendicular(nrm));
        const float w = glm::dot(glm::cross(nrm, t), vDir[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = vec4(t, w);
    }
}

}  // namespace wb
