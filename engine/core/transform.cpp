/*
 * Computes world placement on demand from the local position, rotation and scale, walking up the
 * parents on each call; no world value is cached, so a moved parent needs no notification. World
 * setters convert their input into the parent's space and store only local values. Hierarchy calls
 * go to the owning GameObject, whose child list defines the sibling order.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace wb {

Transform* Transform::parent() const {
    GameObject* p = _owner->parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const { return _owner->childCount(); }

Transform& Transform::child(std::size_t index) const { return _owner->child(index).transform(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

// A root object reports 0, since only a parent's child list is searched.
int Transform::siblingIndex() const {
    const GameObject* p = _owner->parent();
    if (!p) return 0;
    for (std::size_t i = 0; i < p->childCount(); ++i)
        if (&p->child(i) == _owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = _owner->parent();
    if (!p) return;
    auto& siblings = p->_children;
    const int count = static_cast<int>(siblings.size());
    const int from = siblingIndex();
    // The parent lists this object, so count is at least 1 and the clamp range is valid.
    const int to = std::clamp(index, 0, count - 1);
    if (from == to) return;
    auto moving = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index counts after the removal: moving A to 2 in A, B, C leaves B, C, then inserts at
    // the end to give B, C, A.
    siblings.insert(siblings.begin() + to, std::move(moving));
}

void Transform::SetAsLastSibling() {
    if (GameObject* p = _owner->parent()) SetSiblingIndex(static_cast<int>(p->childCount()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = _owner->FindChild(path);
    return found ? &found->transform() : nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

mat4 Transform::localMatrix() const {
    // Points are scaled first, then rotated, then translated.
    mat4 m = glm::translate(mat4(1), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

vec3 Transform::position() const {
    const Transform* p = parent();
    // The parent's scale counts too: local (1,0,0) under an unrotated root at (10,0,0) with scale
    // 2 gives (12,0,0).
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

quat Transform::rotation() const {
    quat q = _localRotation;
    for (const Transform* p = parent(); p; p = p->parent()) q = p->_localRotation * q;
    return q;
}

// Multiplies scales per axis and leaves rotations out, so it is only approximate when rotated
// children sit under unevenly scaled parents.
vec3 Transform::lossyScale() const {
    vec3 s = _localScale;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const vec3& p) {
    const Transform* par = parent();
    _localPosition = par ? par->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(const quat& q) {
    const Transform* par = parent();
    // Solves parent rotation * local = q for local.
    _localRotation = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const vec3& p, const quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const vec3& eulerDegrees, Space space) {
    const quat r = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(_localRotation * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const vec3& axis, float degrees, Space space) {
    // A zero axis cannot be normalized.
    if (glm::length(axis) == 0) return;
    const quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::RotateAround(const vec3& point, const vec3& axis, float degrees) {
    if (glm::length(axis) == 0) return;
    const quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point: 90 degrees about +y takes offset (1,0,0) to (0,0,-1).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const vec3& target, const vec3& worldUp) {
    const vec3 dir = target - position();
    if (glm::length(dir) < 1e-7f) return;
    const vec3 f = glm::normalize(dir);
    vec3 up = worldUp;
    // With up nearly parallel to the view direction, the cross product below would vanish, so
    // another axis steps in: looking straight up uses +z.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::abs(f.y) < 0.9f ? vec3(0, 1, 0) : vec3(0, 0, 1);
    const vec3 r = glm::normalize(glm::cross(up, f));
    const vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace wb
