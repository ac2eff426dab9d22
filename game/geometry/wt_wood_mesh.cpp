// The revolved mesh of a lathe profile.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "game/geometry/util_mesh.h"
#include "game/geometry/wt_wood_profile.h"

namespace wb {

namespace {

constexpr int kRingSteps = 18;  // 20 degrees each
constexpr float kCreaseDegrees = 135.0f;

// Unsigned angle in degrees between two directions, 0 when either is zero.
float AngleDegrees(const vec3& from, const vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

// The angle at b between the directions to a and to c.
float CornerAngle(const vec2& a, const vec2& b, const vec2& c) {
    return AngleDegrees(vec3(a - b, 0.0f), vec3(c - b, 0.0f));
}

}  // namespace

void WTWoodProfile::MakeMesh(int id0, int id1, int id2, bool isTOP) {
    std::vector<std::int32_t>& list = isTOP ? trianglesTOP : triangles;
    list.push_back(id0);
    list.push_back(id2);
    list.push_back(id1);
}

void WTWoodProfile::MakeMesh(int id0, int id1, int id2, int id3, bool isTOP) {
    MakeMesh(id0, id1, id2, isTOP);
    MakeMesh(id0, id2, id3, isTOP);
}

void WTWoodProfile::getMesh3D(const std::vector<vec2>& lv2, Mesh& mm, bool mapUv) {
    vertices.clear();
    triangles.clear();
    trianglesTOP.clear();

    // The ring of p: p rotated about the x axis in 20-degree steps.
    static const auto ringAngles = [] {
        std::array<vec2, kRingSteps> a{};
        for (int j = 0; j < kRingSteps; ++j) {
            const float rad = glm::radians(20.0f * static_cast<float>(j));
            a[static_cast<std::size_t>(j)] = vec2(std::cos(rad), std::sin(rad));
        }
        return a;
    }();
    const auto vertexCount = [this] { return static_cast<int>(vertices.size()); };
    const auto copyLastRing = [this] {
        const std::size_t from = vertices.size() - kRingSteps;
        for (std::size_t k = 0; k < kRingSteps; ++k) vertices.push_back(vertices[from + k]);
    };

    if (!lv2.empty()) {
        const int count = static_cast<int>(lv2.size());
        // Centres of the two end caps, on the axis.
        vertices.emplace_back(lv2.front(), 0.0f);
        vertices.emplace_back(lv2.back(), 0.0f);
        // Edges with both ends at (almost) the full radius belong to the outer surface.
        const float t = _barSize.y / 100.0f - _barSize.y;
        for (int i = 1; count >= 3 && i <= count - 2; ++i) {
            const vec2 p = lv2[static_cast<std::size_t>(i)];
            if (i == 1) {
                for (int j = 0; j < kRingSteps; ++j) {
                    const vec2 cs = ringAngles[static_cast<std::size_t>(j)];
                    vertices.emplace_back(p.x, p.y * cs.x, p.y * cs.y);
                    const int v = vertexCount();
                    if (j >= 1) MakeMesh(0, v - 2, v - 1, false);
                }
                const int v = vertexCount();
                MakeMesh(0, v - 1, v - 18, false);
            } else {
                const vec2 before = lv2[static_cast<std::size_t>(i - 1)];
                const bool isTOP = before.y <= t && p.y <= t;
                // A sharp corner gets its own copy of the ring, so normals stay crisp.
                if (CornerAngle(lv2[static_cast<std::size_t>(i - 2)], before, p) <= kCreaseDegrees)
                    copyLastRing();
                for (int j = 0; j < kRingSteps; ++j) {
                    const vec2 cs = ringAngles[static_cast<std::size_t>(j)];
                    vertices.emplace_back(p.x, p.y * cs.x, p.y * cs.y);
                    const int v = vertexCount();
                    if (j >= 1) {
                        MakeMesh(v - 1, v - 19, v - 20, isTOP);
                        MakeMesh(v - 1, v - 20, v - 2, isTOP);
                    }
                }
                const int v = vertexCount();
                MakeMesh(v - 18, v - 36, v - 19, isTOP);
                MakeMesh(v - 18, v - 19, v - 1, isTOP);
            }
            if (i == count - 2) {
                const vec2 after = lv2[static_cast<std::size_t>(i + 1)];
                if (CornerAngle(lv2[static_cast<std::size_t>(i - 1)], p, after) <= kCreaseDegrees) {
                    copyLastRing();
                    const int end = vertexCount();
                    for (int j = 1; j < kRingSteps; ++j) {
                        const int v = end - kRingSteps + j + 1;
                        MakeMesh(1, v - 1, v - 2, false);
                    }
                } else {
                    const int v = vertexCount();
                    for (int j = 1; j < kRingSteps; ++j) MakeMesh(1, v + j - 18, v + j - 19, false);
                }
                const int v = vertexCount();
                MakeMesh(1, v - 18, v - 1, false);
            }
        }
    }

    mm.Clear();
    mm.SetVertices(vertices);
    mm.SetSubMeshCount(2);
    // Indices are never negative here, so the int32 lists carry over bit for bit.
    const auto asIndices = [](const std::vector<std::int32_t>& list) {
        std::vector<std::uint32_t> out(list.size());
        if (!list.empty()) std::memcpy(out.data(), list.data(), list.size() * sizeof(std::uint32_t));
        return out;
    };
    mm.SetTriangles(asIndices(triangles), 0);
    mm.SetTriangles(asIndices(trianglesTOP), 1);
    mm.RecalculateBounds();
    mm.RecalculateNormals();
    // Tangents follow the texture directions, so they come after the UV map.
    if (mapUv) UtilMesh::UVMapCreateUVMap(mm);
    mm.RecalculateTangents();
}

}  // namespace wb
