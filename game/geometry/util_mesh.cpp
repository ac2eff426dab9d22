/*
 * Scores how close a shaped mesh comes to a guide mesh, and writes box-projected texture
 * coordinates. The score compares only the areas of the two vertex loops, so different shapes of
 * equal area count as a full match. The mapping takes the vertex bounds once, then projects every
 * vertex against them.
 */
#include "game/geometry/util_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wb {

namespace {

constexpr float kFloorScore = 0.15f;

float Clamp01(float f) {
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace

float UtilMesh::CalculateMeshSimilarity(const Mesh& guideMesh, BaseAxis, const Mesh& compareMesh, BaseAxis,
                                        const RangeSource& random) {
    return _MeshCompareCalculateMeshSimilarityBySurfaceArea(guideMesh, compareMesh, random);
}

float UtilMesh::_MeshCompareCalculateMeshSimilarityBySurfaceArea(const Mesh& guideMesh,
                                                                 const Mesh& compareMesh,
                                                                 const RangeSource& random) {
    const float guideArea = _MeshCompareGetSurfaceAreaOfMesh(guideMesh);
    const float compareArea = _MeshCompareGetSurfaceAreaOfMesh(compareMesh);
    if (!(guideArea > 0.0f) || !std::isfinite(guideArea) || !std::isfinite(compareArea)) return kFloorScore;
    const float s = _MeshCompareSimilarityTerm(guideArea, compareArea);
    const float r1 = random ? random(0.15f, 0.25f) : 0.15f;
    const float r2 = random ? random(0.15f, 0.2f) : 0.15f;
    // Areas 2 (guide) and 1 give s = 0.5 and a score from 0.8 to 0.9. From s of about 0.654 up,
    // the score is 1 whatever is drawn.
    float score = s * 1.3f + r1;
    if (score < r2) score = r2;
    if (score > 1.0f) score = 1.0f;
    return score;
}

float UtilMesh::_MeshCompareSimilarityTerm(float guideArea, float compareArea) {
    if (!(guideArea > 0.0f)) return 0.0f;
    return Clamp01(1.0f - Clamp01(std::abs(guideArea - compareArea) / guideArea));
}

float UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    if (v.empty()) return 0.0f;
    vec3 sum(0.0f);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const vec3& before = i == 0 ? v.back() : v[i - 1];
        // The loop is closed, so the choice of origin cancels out of the sum. Triangles are not
        // read, so reordering the vertices changes the area.
        sum += glm::cross(v[i], before);
    }
    return glm::length(sum) * 0.5f;
}

void UtilMesh::_CalculateVertexMinMax(std::span<const vec3> vertices, vec3& min, vec3& max) {
    min = vec3(0.0f);
    max = vec3(0.0f);
    if (vertices.empty()) return;
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    min = max = vertices.front();
    for (const vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

vec2 UtilMesh::UVMapPoint(const vec3& v, const vec3& min, const vec3& size) {
    const float u = size.x != 0.0f ? std::abs(v.x - min.x) / size.x : 0.0f;
    // With min (-0.8, -0.4), size.x 1.6 and size.z 0.8, the point (0.2, 0.3) maps to (0.625,
    // 0.875). Nothing is clamped, so w passes 1 where y reaches farther than the z extent.
    const float w = size.z != 0.0f ? std::abs(v.y - min.y) / size.z : 0.0f;
    return {std::isfinite(u) ? u : 0.0f, std::isfinite(w) ? w : 0.0f};
}

void UtilMesh::UVMapCreateUVMap(Mesh& mesh) {
    _UVMapCreateUVMain2(mesh);
}

void UtilMesh::_UVMapCreateUVMain2(Mesh& mesh) {
    const auto& v = mesh.Vertices();
    std::vector<vec2> uv(v.size());
    vec3 min, max;
    _CalculateVertexMinMax(v, min, max);
    const vec3 size = max - min;
    for (std::size_t i = 0; i < v.size(); ++i) uv[i] = UVMapPoint(v[i], min, size);
    mesh.SetUv0(std::move(uv));
}

}  // namespace wb
