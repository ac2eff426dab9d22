/*
 * Turns a modifier's offset and gizmo into a pair of affine maps, from mesh to modifier space and
 * back, and runs the modifier's own deformation with them. The setters raise the revision only
 * when a value differs. Apply builds the maps again from the fields on each call, adds the threads
 * and hands the result to Deform, which an invalid space never reaches.
 */
#include "engine/deform/modifier.h"

#include <cmath>

namespace wb {

namespace {

bool Finite(const vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

ModifierSpace ModifierSpace::Make(const vec3& offset, const vec3& gizmoPosition, const vec3& gizmoRotation,
                                  const vec3& gizmoScale) {
    ModifierSpace s;
    if (!Finite(offset) || !Finite(gizmoPosition) || !Finite(gizmoRotation) || !Finite(gizmoScale) ||
        gizmoScale.x == 0.0f || gizmoScale.y == 0.0f || gizmoScale.z == 0.0f) {
        s.valid = false;
        return s;
    }
    const bool noGizmo =
        gizmoPosition == vec3(0.0f) && gizmoRotation == vec3(0.0f) && gizmoScale == vec3(1.0f);
    // The defaults already say valid and identity, so points later pass through without any matrix
    // work or rounding.
    if (noGizmo && offset == vec3(0.0f)) return s;
    s.identity = false;
    // G = T * R * S, so G^-1 = S^-1 * R^-1 * T^-1.
    const glm::mat3 rotation = glm::mat3_cast(QuatFromEuler(gizmoRotation));
    glm::mat3 scale(1.0f);
    scale[0][0] = gizmoScale.x;
    scale[1][1] = gizmoScale.y;
    scale[2][2] = gizmoScale.z;
    s.toMesh = rotation * scale;
    s.toLocal = glm::inverse(s.toMesh);
    // The gizmo's position is taken out of p before the offset. With position 2, scale 2 and
    // offset 1 along x this is -(0.5 * 2) - 1 = -2, so p = 6 gives q = 3 - 2 = 1; the other shift
    // is 2 * 1 + 2 = 4, which takes q back to 6.
    s.toLocalShift = -(s.toLocal * gizmoPosition) - offset;
    s.toMeshShift = s.toMesh * offset + gizmoPosition;
    return s;
}

void Modifier::Fields(FieldVisitor& v) {
    v("offset", _offset);
    v("gizmoPosition", _gizmoPosition);
    v("gizmoRotation", _gizmoRotation);
    v("gizmoScale", _gizmoScale);
}

void Modifier::SetOffset(const vec3& offset) {
    Change(_offset, offset);
}
void Modifier::SetGizmoPosition(const vec3& position) {
    Change(_gizmoPosition, position);
}
void Modifier::SetGizmoRotation(const vec3& degrees) {
    Change(_gizmoRotation, degrees);
}
void Modifier::SetGizmoScale(const vec3& scale) {
    Change(_gizmoScale, scale);
}

void Modifier::Apply(std::span<vec3> points, std::span<const vec3> base) {
    Apply(points, base, nullptr);
}

void Modifier::Apply(std::span<vec3> points, std::span<const vec3> base, WorkerPool* workers) {
    if (points.size() != base.size()) return;
    ModifierSpace s = space();
    s.workers = workers;
    if (s.valid) Deform(points, base, s);
}

}  // namespace wb
