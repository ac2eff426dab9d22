#pragma once

// The reference the split is measured and checked against: CGAL's clip of a
// closed triangle mesh by a plane. Benchmarks and tests only.

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_topology.h"

namespace wb::testing {

using CgalKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalMesh = CGAL::Surface_mesh<CgalKernel::Point_3>;

// The mesh's surface with seams welded (CGAL needs one vertex per point).
inline CgalMesh ToCgalMesh(const Mesh& mesh) {
    const std::vector<std::uint32_t> weld = WeldByPosition(mesh.Vertices());
    CgalMesh out;
    std::vector<CgalMesh::Vertex_index> handle(mesh.VertexCount());
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        if (weld[i] != i) continue;
        const vec3 p = mesh.Vertices()[i];
        handle[i] = out.add_vertex(CgalKernel::Point_3(p.x, p.y, p.z));
    }
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
            const std::uint32_t a = weld[t[k]], b = weld[t[k + 1]], c = weld[t[k + 2]];
            if (a == b || b == c || c == a) continue;
            out.add_face(handle[a], handle[b], handle[c]);
        }
    }
    return out;
}

// The plane through `point` with normal `normal`; CGAL keeps its negative
// side, which is the split's part B.
inline CgalKernel::Plane_3 CgalPlane(const vec3& point, const vec3& normal) {
    const glm::dvec3 n(normal), p(point);
    return {n.x, n.y, n.z, -glm::dot(n, p)};
}

// Clips `mesh` in place, keeping it closed; true on success.
inline bool CgalClip(CgalMesh& mesh, const vec3& point, const vec3& normal) {
    return CGAL::Polygon_mesh_processing::clip(mesh, CgalPlane(point, normal),
                                               CGAL::parameters::clip_volume(true));
}

inline double CgalVolume(const CgalMesh& mesh) {
    return CGAL::Polygon_mesh_processing::volume(mesh);
}

}  // namespace wb::testing
