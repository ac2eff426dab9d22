#pragma once

#include <span>

#include "engine/render/mesh.h"

namespace wb {

// Gives the vertices of a filled cut face their texture coordinates. The
// split calls it once per filled piece with the face's vertices (in the
// hull's own space), the face's outward normal and the bounds of the hull
// that was split, and expects one coordinate per vertex in `uvs`.
class CutFaceUvMapper {
public:
    virtual ~CutFaceUvMapper() = default;
    virtual void MapCutFace(std::span<const vec3> positions, const vec3& faceNormal, const Bounds& hullBounds,
                            std::span<vec2> uvs) const = 0;
};

}  // namespace wb
