#include "game/geometry/bounds_uv_mapper.h"

#include "game/geometry/util_mesh.h"

namespace game {

void BoundsUvMapper::MapCutFace(std::span<const wb::vec3> positions, const wb::vec3&,
                                const wb::Bounds& hullBounds, std::span<wb::vec2> uvs) const {
    const wb::vec3 size = hullBounds.Size();
    for (std::size_t i = 0; i < positions.size() && i < uvs.size(); ++i) {
        uvs[i] = UtilMesh::UVMapPoint(positions[i], hullBounds.min, size);
    }
}

}  // namespace game
