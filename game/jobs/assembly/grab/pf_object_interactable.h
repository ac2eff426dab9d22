#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class Material;
class MeshRenderer;
class Rigidbody;

// A loose object the hand of a grab-and-drop job can carry. It remembers
// where it lay (parent, position, rotation) when created and keeps a
// kinematic rigid body. Its colliders and renderers are those on its object
// and below it.
class PfObjectInteractable final : public Component {
    WB_COMPONENT(PfObjectInteractable)

    void Fields(FieldVisitor& v) override {
        v("_hitOffsetFromCenter", _hitOffsetFromCenter);
        v("_id", _id);
        v("_durationTween", _durationTween);
    }

    // Every collider of the object on or off.
    void EnableCollider(bool bEnable);
    // The object's position pulled towards `hittingObject`; here, its own position.
    vec3 GetHitPositionFrom(const Transform* hittingObject) const;
    // Back under the parent it lay under, keeping its world placement.
    void RestoreToOriginalParent();
    // Ensures a rigid body; kinematic unless movable.
    void SetRigidMovable(bool bMovable);
    // The shared half-transparent material on every renderer, or back.
    void SetHalfTransparent(bool bHalfTransparent);
    // Glides back to where it lay, position and rotation.
    void MoveToOriginal();
    // Glides to `moveTo`, turning back to its remembered rotation when asked.
    void MoveTo(const vec3& moveTo, bool rotateToOriginal);
    void RotateTo(const quat& rotateTo);
    // The measures of its own mesh in its own space, recomputed on each call.
    vec3 GetMeshSize() const;
    vec3 GetMinPosition() const;

    const vec3& HitOffsetFromCenter() const { return _hitOffsetFromCenter; }
    std::int32_t ID() const { return _id; }
    void SetID(std::int32_t id) { _id = id; }
    bool IsOnTheContainer() const { return _isOnTheContainer; }
    void SetOnTheContainer(bool on) { _isOnTheContainer = on; }
    bool IsHalfTransparent() const { return _halfTransparent; }
    Transform* OriginalParent() const { return _originalParent.get(); }
    const vec3& OriginalPosition() const { return _originalPosition; }
    const quat& OriginalRotation() const { return _originalRotation; }
    float DurationTween() const { return _durationTween; }

protected:
    void OnCreate() override;

private:
    void _MeasureMesh(vec3& minimum, vec3& maximum) const;

    vec3 _hitOffsetFromCenter{0.0f};
    std::int32_t _id = 1;
    Ref<Rigidbody> _rigid;
    // Every renderer with its own materials, to put back after the ghost look.
    std::vector<Ref<MeshRenderer>> _renderers;
    std::vector<std::vector<std::shared_ptr<Material>>> _originalMaterials;
    Ref<Transform> _originalParent;
    vec3 _originalPosition{0.0f};
    quat _originalRotation = kIdentityQuat;
    bool _isOnTheContainer = false;
    float _durationTween = 0.5f;
    bool _halfTransparent = false;
};

}  // namespace wb
