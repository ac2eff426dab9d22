/*
 * Takes each point in index order into the modifier's space, through Map and back, keeping the
 * base span and space at hand for BasePosition.
 */
#include "engine/deform/vertex_modifier.h"

namespace wb {

vec3 VertexModifier::BasePosition(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _base.size() || !_space) return vec3(0.0f);
    return _space->ToLocal(_base[static_cast<std::size_t>(index)]);
}

void VertexModifier::Deform(std::span<vec3> points, std::span<const vec3> base, const ModifierSpace& space) {
    _base = base;
    _space = &space;
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) {
        vec3& p = points[static_cast<std::size_t>(i)];
        p = space.ToMesh(Map(i, space.ToLocal(p)));
    }
    // Both refer to the caller's data, which may not outlive this call.
    _base = {};
    _space = nullptr;
}

}  // namespace wb
