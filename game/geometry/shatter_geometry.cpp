/*
 * Turns world-space cutting planes into mesh pieces, each with a share of the source mass.
 * SplitPieces drives the rest: it carries the planes into local space as paired points and
 * normals, splits the hull by them, weighs each piece by its bounding box and turns the weights
 * into shares. Nothing is kept between calls; results pass from step to step in vectors matched by
 * index.
 */
#include "game/geometry/shatter_geometry.h"

#include <algorithm>
#include <cmath>

namespace wb {

ShatterPlane ShatterPlane::FromPointNormal(const vec3& point, const vec3& normal) {
    const float len = glm::length(normal);
    // A zero-length normal stays zero instead of dividing into NaN. Point (0, 2, 0) with normal
    // (0, 4, 0) gives n = (0, 1, 0) and distance -2.
    const vec3 n = len > 0.0f ? normal / len : vec3(0.0f);
    return {n, -glm::dot(n, point)};
}

void ShatterGeometry::ConvertPlanesToLocalspace(std::span<const ShatterPlane> planes,
                                                const Placement& placement, std::vector<vec3>& points,
                                                std::vector<vec3>& normals) {
    points.clear();
    normals.clear();
    const mat4 worldToLocal = glm::inverse(placement.localToWorld);
    const quat toLocal = glm::inverse(placement.worldRotation);
    for (const ShatterPlane& plane : planes) {
        // The plane's point nearest the world origin; it lies on the plane only while the normal
        // has unit length.
        const vec3 worldPoint = -plane.distance * plane.normal;
        points.push_back(vec3(worldToLocal * vec4(worldPoint, 1.0f)));
        // Points are divided by the scale on the way to local space, so normals must be multiplied
        // by it to stay perpendicular to the plane: scale (2, 1, 1) turns (0.707, 0.707, 0) into
        // (0.894, 0.447, 0) once normalised.
        const vec3 n = (toLocal * plane.normal) * placement.localScale;
        const float len = glm::length(n);
        // A zero scale leaves no direction; the split then keeps the piece whole.
        normals.push_back(len > 0.0f && std::isfinite(len) ? n / len : vec3(0.0f));
    }
}

void ShatterGeometry::CreateNewHulls(const Hull& hull, const CutFaceUvMapper* uvMapper, bool fillCut,
                                     std::span<const vec3> points, std::span<const vec3> normals,
                                     std::vector<Hull>& newHulls) {
    std::vector<LocalPlane> planes;
    for (std::size_t i = 0; i < points.size() && i < normals.size(); ++i)
        planes.push_back({points[i], normals[i]});
    SplitOptions options;
    options.fillCut = fillCut;
    options.uvMapper = uvMapper;
    newHulls = SplitByPlanes(hull, planes, options);
}

float ShatterGeometry::VolumeWeight(const Mesh& mesh) {
    const vec3 size = mesh.GetBounds().Size();
    return size.x * size.y * size.z;
}

std::vector<float> ShatterGeometry::MassShares(std::span<const float> weights) {
    std::vector<float> shares(weights.size(), 0.0f);
    if (weights.empty()) return shares;
    float largest = 0.0f;
    for (float w : weights) {
        if (std::isfinite(w) && w > largest) largest = w;
    }
    if (largest <= 0.0f) {
        std::fill(shares.begin(), shares.end(), 1.0f / static_cast<float>(weights.size()));
        return shares;
    }
    // Weights 4 and 0 give a floor of 0.000004 and shares of about 0.999999 and 0.000001. NaN and
    // infinite weights get the floor too.
    const float floor = largest * 1e-6f;
    double total = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        shares[i] = std::isfinite(w) && w > floor ? w : floor;
        total += shares[i];
    }
    for (float& s : shares) s = static_cast<float>(s / total);
    return shares;
}

float ShatterGeometry::PieceMass(float sourceMass, float share) {
    const float m = sourceMass * share;
    return std::isfinite(m) && m > kMinimumMass ? m : kMinimumMass;
}

std::vector<ShatterGeometry::Piece> ShatterGeometry::SplitPieces(const Hull& hull,
                                                                 std::span<const ShatterPlane> planes,
                                                                 const Placement& placement, bool fillCut,
                                                                 const CutFaceUvMapper* uvMapper) {
    std::vector<Piece> pieces;
    // No planes gives an empty list, not the uncut hull as a single piece.
    if (planes.empty() || hull.IsEmpty()) return pieces;
    std::vector<vec3> points, normals;
    ConvertPlanesToLocalspace(planes, placement, points, normals);
    std::vector<Hull> hulls;
    CreateNewHulls(hull, uvMapper, fillCut, points, normals, hulls);
    std::vector<float> weights;
    for (Hull& h : hulls) {
        Piece piece;
        piece.mesh = h.GetMesh();
        // The weight is read before the piece is moved into the list, and in the same order, so
        // shares[i] belongs to pieces[i].
        weights.push_back(VolumeWeight(piece.mesh));
        piece.hull = std::move(h);
        pieces.push_back(std::move(piece));
    }
    const std::vector<float> shares = MassShares(weights);
    for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i].massShare = shares[i];
    return pieces;
}

}  // namespace wb
