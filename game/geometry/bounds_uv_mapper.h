#pragma once

#include "engine/split/cut_face_uv_mapper.h"

namespace wb {

// Maps cut faces with the same bounding-box projection that revolved meshes
// get (UtilMesh::UVMapPoint over the bounds of the hull that was split), so
// a cut through a turned piece continues its texture.
class BoundsUvMapper final : public CutFaceUvMapper {
public:
    void MapCutFace(std::span<const vec3> positions, const vec3& faceNormal, const Bounds& hullBounds,
                    std::span<vec2> uvs) const override;
};

}  // namespace wb
