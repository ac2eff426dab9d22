#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace wb {

class GameObject;

enum class Space { Self, World };

// Placement of a GameObject relative to its parent. Every GameObject owns
// exactly one; the hierarchy itself lives on GameObject, the transform offers
// the spatial view of it. Forward is +z, up is +y, right is +x.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    GameObject& gameObject() const { return *_owner; }

    // Hierarchy, as seen from the transform.
    Transform* parent() const;
    std::size_t childCount() const;
    Transform& child(std::size_t index) const;
    // Re-parents; with worldPositionStays the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of names separated by '/', or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Local placement.
    const vec3& localPosition() const { return _localPosition; }
    const quat& localRotation() const { return _localRotation; }
    const vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const vec3& p) { _localPosition = p; }
    void SetLocalRotation(const quat& q) { _localRotation = glm::normalize(q); }
    void SetLocalScale(const vec3& s) { _localScale = s; }
    vec3 localEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(const vec3& degrees) { _localRotation = QuatFromEuler(degrees); }

    // World placement.
    vec3 position() const;
    quat rotation() const;
    vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    vec3 lossyScale() const;
    void SetPosition(const vec3& p);
    void SetRotation(const quat& q);
    void SetEulerAngles(const vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(const vec3& p, const quat& q);

    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }

    mat4 localMatrix() const;
    mat4 localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    vec3 TransformPoint(const vec3& p) const { return vec3(localToWorldMatrix() * vec4(p, 1)); }
    vec3 InverseTransformPoint(const vec3& p) const { return vec3(worldToLocalMatrix() * vec4(p, 1)); }
    // Directions ignore scale; vectors do not.
    vec3 TransformDirection(const vec3& d) const { return rotation() * d; }
    vec3 InverseTransformDirection(const vec3& d) const { return glm::inverse(rotation()) * d; }
    vec3 TransformVector(const vec3& v) const { return vec3(localToWorldMatrix() * vec4(v, 0)); }
    vec3 InverseTransformVector(const vec3& v) const { return vec3(worldToLocalMatrix() * vec4(v, 0)); }

    void Translate(const vec3& delta, Space space = Space::Self);
    void Rotate(const vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const vec3& point, const vec3& axis, float degrees);
    void LookAt(const vec3& target, const vec3& worldUp = vec3(0, 1, 0));

private:
    GameObject* _owner;
    vec3 _localPosition{0, 0, 0};
    quat _localRotation{1, 0, 0, 0};
    vec3 _localScale{1, 1, 1};
};

}  // namespace wb
