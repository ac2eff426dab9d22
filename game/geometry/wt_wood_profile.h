#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace wb {

// The geometry of the lathe bar: a closed half-profile in the plane that
// holds the lathe axis (x along the axis, y the signed distance from it, the
// profile on the negative side), the cut of a chisel outline out of it, and
// the revolved mesh. Plain data: the bar's scene component owns one, feeds
// it the bar's position and builds the display objects from its results.
class WTWoodProfile {
public:
    enum class PlaneType : std::int32_t { PlaneXY = 0, PlaneXZ = 1 };

    // The plane offset of an object at `position`: (x, y) for PlaneXY, (x, z)
    // for PlaneXZ, (0, 0) for any other value.
    static vec2 PlaneOffset(PlaneType planeType, const vec3& position);
    // The bar's axis coordinate: the second component of its plane offset.
    static float AxisCoordinate(PlaneType planeType, const vec3& position);

    explicit WTWoodProfile(vec2 barSize = {0.8f, 0.4f}, PlaneType planeType = PlaneType::PlaneXZ);

    const vec2& BarSize() const { return _barSize; }
    PlaneType GetPlaneType() const { return _planeType; }

    const std::vector<vec2>& Contour() const { return _contour; }
    void SetContour(std::vector<vec2> contour) { _contour = std::move(contour); }
    const std::vector<vec2>& AllContour() const { return _all_contour; }

    // The bar rectangle: down the left end, along the outer surface, up the
    // right end and back along the axis (counter-clockwise).
    void ContourWoodReset();
    // _all_contour := _contour shifted by the bar's plane offset, made counter-clockwise.
    void GetAllContour(const vec3& barPosition);
    // Cuts the clockwise chisel outline `contour_cut` (plane coordinates) out of
    // the profile of a bar at `barPosition`. True when the profile changed;
    // then contour_DEL holds the profiles of the pieces the cut severed, and
    // the caller rebuilds the meshes. The outline is consumed (crossings are
    // inserted, outside points removed), so pass a fresh list every time.
    bool CutContour(std::vector<vec2>& contour_cut, const vec3& barPosition);

    // Fills `mm` with profile `lv2` revolved about the x axis in 18 steps:
    // sub-mesh 0 holds the end caps and cut surfaces, sub-mesh 1 the bands of
    // the untouched outer surface. With `mapUv` the mesh also gets the
    // bounding-box texture projection; tangents are computed last, from it.
    void getMesh3D(const std::vector<vec2>& lv2, Mesh& mm, bool mapUv = false);
    // The display mesh of the current profile, texture-mapped.
    void BuildMesh(Mesh& mesh) { getMesh3D(_contour, mesh, true); }

    // Appends the triangle (id0, id2, id1) to trianglesTOP or triangles.
    void MakeMesh(int id0, int id1, int id2, bool isTOP);
    void MakeMesh(int id0, int id1, int id2, int id3, bool isTOP);

    // Work lists of the cut and the mesh build, kept between calls to reuse their storage.
    std::vector<vec2> all_contour_tmp;
    std::vector<vec2> contour_tmp;
    std::vector<std::vector<vec2>> contour_DEL;
    std::vector<vec3> vertices;
    std::vector<std::int32_t> triangles;
    std::vector<std::int32_t> trianglesTOP;

private:
    bool _cut(std::vector<vec2>& contour_cut, float axis);
    void _Stitch(std::vector<vec2>& contour_cut);
    bool _Normalise(const std::vector<vec2>& contour_cut, float axis);
    void _Sever(float axis);

    PlaneType _planeType;
    vec2 _barSize;
    vec2 _planeOffset{0.0f};
    std::vector<vec2> _contour;
    std::vector<vec2> _all_contour;
};

}  // namespace wb
