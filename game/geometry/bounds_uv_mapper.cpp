/*
 * Gives each cut-face point a texture coordinate from its place in the hull's bounds, ignoring the
 * face normal and stopping at the shorter span.
 */
#include "game/geometry/bounds_uv_mapper.h"

#include "game/geometry/util_mesh.h"

namespace wb {

void BoundsUvMapper::MapCutFace(std::span<const vec3> positions, const vec3&, const Bounds& hullBounds,
                                std::span<vec2> uvs) const {
    const vec3 size = hullBounds.Size();
    for (std::size_t i = 0; i < positions.size() && i < uvs.size(); ++i) {
        uvs[i] = UtilMesh::UVMapPoint(positions[i], hullBounds.min, size);
    }
}

}  // namespace wb
