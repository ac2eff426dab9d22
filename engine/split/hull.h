#pragma once

#include <span>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/split/cut_face_uv_mapper.h"

namespace wb {

class Hull;

// How a hull is split by a plane.
struct SplitOptions {
    // Close each part at the cut with a filled face.
    bool fillCut = true;
    // Texture coordinates of the filled faces; without one they get (0, 0).
    const CutFaceUvMapper* uvMapper = nullptr;
    // A part is too thin to keep when it reaches no farther than this
    // fraction of the hull's largest bounding-box extent beyond the plane;
    // then the hull is not cut and goes whole to the other side. This keeps
    // float-noise slivers (a plane grazing a face) from becoming pieces.
    float thinness = 1e-4f;
};

struct SplitResult;

// A plane given by a point on it and its normal (any length but zero).
struct LocalPlane {
    vec3 point;
    vec3 normal;
};

// The splittable form of a closed mesh: the mesh itself (vertex order,
// channels and sub-meshes kept) plus the sub-mesh that receives cut faces.
// Splitting makes new hulls and leaves this one unchanged, so a piece can be
// split again.
class Hull {
public:
    Hull() = default;

    // `cutSubMesh` is the sub-mesh that filled cut faces go to; -1 means a new
    // one after the mesh's own (created on the first cut, reused by later ones).
    static Hull FromMesh(Mesh mesh, int cutSubMesh = -1);

    bool IsEmpty() const { return _mesh.TriangleCount() == 0; }
    // A new mesh of the hull's current geometry.
    Mesh GetMesh() const { return _mesh; }
    const Mesh& GetMeshRef() const { return _mesh; }
    int CutSubMesh() const { return _cutSubMesh; }

    // Splits by the plane through `point` with normal `normal`, both in the
    // hull's space. A receives the part the normal points to (vertices with
    // (v - point) . normal >= 0, so points on the plane go to A), B the rest.
    // Either may come back empty: when the plane misses the hull, when a part
    // is too thin to keep (see SplitOptions), or when the normal is zero.
    SplitResult Split(const vec3& point, const vec3& normal, const SplitOptions& options = {}) const;

private:
    friend class HullSplitter;

    Mesh _mesh;
    int _cutSubMesh = 0;
};

struct SplitResult {
    Hull a;
    Hull b;
};

// Splits `hull` by every plane in turn; each plane cuts every piece made so
// far. Pieces keep their order and empty parts are dropped: one plane gives
// [A, B], two give [AA, AB, BA, BB]. A hull that no plane touches comes back
// as the only piece; an empty hull gives none.
std::vector<Hull> SplitByPlanes(const Hull& hull, std::span<const LocalPlane> planes,
                                const SplitOptions& options = {});

}  // namespace wb
