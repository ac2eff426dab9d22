#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/split/hull.h"

namespace wb {

// A plane in world space: the points p with normal . p + distance = 0.
struct ShatterPlane {
    vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    static ShatterPlane FromPointNormal(const vec3& point, const vec3& normal);
};

// The geometry of splitting an object's mesh by world planes: plane
// conversion, the order of the splits and the mass shares. The scene side
// (copies of the object, meshes on holders and colliders, bodies) wraps it.
class ShatterGeometry {
public:
    // Where the object is, as the plane conversion needs it.
    struct Placement {
        mat4 localToWorld{1.0f};
        quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        vec3 localScale{1.0f};
    };

    // One piece of a split: its hull (kept for later splits), a mesh of it
    // and its share of the source object's mass.
    struct Piece {
        Hull hull;
        Mesh mesh;
        float massShare = 1.0f;
    };

    // Local point: the world point -distance * normal taken into the object's
    // space. Local normal: the world normal turned by the inverse rotation,
    // multiplied by the local scale per component, then normalised.
    static void ConvertPlanesToLocalspace(std::span<const ShatterPlane> planes, const Placement& placement,
                                          std::vector<vec3>& points, std::vector<vec3>& normals);

    // newHulls := [hull]; each plane in turn splits every hull made so far,
    // which is replaced by its non-empty parts A then B: one plane gives
    // [A, B], two give [AA, AB, BA, BB].
    static void CreateNewHulls(const Hull& hull, const CutFaceUvMapper* uvMapper, bool fillCut,
                               std::span<const vec3> points, std::span<const vec3> normals,
                               std::vector<Hull>& newHulls);

    // x * y * z of the size of the mesh's bounds.
    static float VolumeWeight(const Mesh& mesh);

    // Shares proportional to the weights, summing to 1 and each above 0. A
    // flat piece (weight 0, or below a millionth of the largest) counts as a
    // millionth of the largest, so no body ends up with no mass; when all
    // weights are 0 the shares are equal.
    static std::vector<float> MassShares(std::span<const float> weights);

    // sourceMass * share, never below kMinimumMass.
    static float PieceMass(float sourceMass, float share);
    static constexpr float kMinimumMass = 1e-7f;

    // All of the above in order: the pieces in the order of CreateNewHulls,
    // each with its mesh and mass share; empty when nothing is left.
    static std::vector<Piece> SplitPieces(const Hull& hull, std::span<const ShatterPlane> planes,
                                          const Placement& placement, bool fillCut,
                                          const CutFaceUvMapper* uvMapper);
};

}  // namespace wb
