#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/render/mesh.h"

namespace wb {

// Mesh utilities of the shaping jobs: the similarity score of the turned bar
// and the bounding-box texture projection of revolved meshes.
class UtilMesh {
public:
    // Revolution axis of a mesh; accepted by the similarity, which does not depend on it.
    enum class BaseAxis : std::int32_t { AxisX = 0, AxisY = 1, AxisZ = 2 };

    // Draws a uniform value in [min, max], both ends included.
    using RangeSource = std::function<float(float min, float max)>;

    // How closely compareMesh matches guideMesh, in [0.15, 1], from their
    // vertex-loop areas plus two random terms. A guide whose area is 0 (or
    // not a number) has no meaningful ratio and scores the floor, 0.15.
    static float CalculateMeshSimilarity(const Mesh& guideMesh, BaseAxis guideAxis, const Mesh& compareMesh,
                                         BaseAxis compareAxis, const RangeSource& random);
    // The same with any generator that has GetRange(float, float), such as the game's shared one.
    template <class Random>
    requires requires(Random& r) {
        { r.GetRange(0.0f, 1.0f) } -> std::convertible_to<float>;
    }
    static float CalculateMeshSimilarity(const Mesh& guideMesh, BaseAxis guideAxis, const Mesh& compareMesh,
                                         BaseAxis compareAxis, Random& random) {
        return CalculateMeshSimilarity(
            guideMesh, guideAxis, compareMesh, compareAxis,
            RangeSource([&random](float min, float max) { return random.GetRange(min, max); }));
    }

    // Writes uv0: each vertex projected onto the mesh's bounding box (see UVMapPoint).
    static void UVMapCreateUVMap(Mesh& mesh);
    // (|x - min.x| / size.x, |y - min.y| / size.z): the y offset over the z
    // extent, so revolved meshes map round; a zero extent gives 0 there.
    static vec2 UVMapPoint(const vec3& v, const vec3& min, const vec3& size);

    // The measures, exposed for tools and checks.
    // The vector area of the closed polygon through all vertices in index order.
    static float _MeshCompareGetSurfaceAreaOfMesh(const Mesh& mesh);
    // clamp01(1 - clamp01(|Ag - Ac| / Ag)) with 0 for a guide area of 0.
    static float _MeshCompareSimilarityTerm(float guideArea, float compareArea);
    // Component-wise minimum and maximum; both (0, 0, 0) for no vertices.
    static void _CalculateVertexMinMax(std::span<const vec3> vertices, vec3& min, vec3& max);

private:
    static float _MeshCompareCalculateMeshSimilarityBySurfaceArea(const Mesh& guideMesh,
                                                                  const Mesh& compareMesh,
                                                                  const RangeSource& random);
    static void _UVMapCreateUVMain2(Mesh& mesh);
};

}  // namespace wb
