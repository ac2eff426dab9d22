#pragma once

#include "engine/split/cut_face_uv_mapper.h"

namespace game {

// Maps cut faces with the same bounding-box projection that revolved meshes
// get (UtilMesh::UVMapPoint over the bounds of the hull that was split), so
// a cut through a turned piece continues its texture.
class BoundsUvMapper final : public wb::CutFaceUvMapper {
public:
    void MapCutFace(std::span<const wb::vec3> positions, const wb::vec3& faceNormal,
                    const wb::Bounds& hullBounds, std::span<wb::vec2> uvs) const override;
};

}  // namespace game
