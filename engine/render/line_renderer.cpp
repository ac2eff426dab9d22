/*
 * Edits a line's point list, tolerating bad counts and indices, and converts it to world space.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"

namespace wb {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // Taken by value before the resize: {A, B} grown to 4 becomes {A, B, B, B}.
    const vec3 fill = _positions.empty() ? vec3(0.0f) : _positions.back();
    _positions.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const vec3& position) {
    if (index < 0 || index >= positionCount()) return;
    _positions[static_cast<std::size_t>(index)] = position;
}

vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return vec3(0.0f);
    return _positions[static_cast<std::size_t>(index)];
}

std::vector<vec3> LineRenderer::WorldPositions() const {
    if (_useWorldSpace) return _positions;
    const mat4 m = transform().localToWorldMatrix();
    std::vector<vec3> out;
    out.reserve(_positions.size());
    // w = 1 makes the matrix's translation apply; points already in world space returned above.
    for (const vec3& p : _positions) out.push_back(vec3(m * vec4(p, 1.0f)));
    return out;
}

}  // namespace wb
