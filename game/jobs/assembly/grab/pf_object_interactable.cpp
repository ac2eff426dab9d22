/*
 * Lets an object be carried, shown as a ghost and sent back to where it was. Creation records the
 * parent, the world pose and each renderer's materials, and the later calls restore from that
 * record. Movement goes through the tween service when the world has one and is applied at once
 * when it has none. The renderer and material lists run in parallel, so index i must mean the same
 * renderer in both.
 */
#include "game/jobs/assembly/grab/pf_object_interactable.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "engine/tween/tween_system.h"
#include "game/frame/managers.h"
#include "game/frame/material_manager.h"
#include "game/frame/my_helper.h"

namespace wb {

void PfObjectInteractable::OnCreate() {
    Transform& t = transform();
    _originalParent = Ref<Transform>(t.parent());
    _originalPosition = t.position();
    _originalRotation = t.rotation();
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        _renderers.emplace_back(renderer);
        _originalMaterials.push_back(renderer->sharedMaterials());
    }
    SetRigidMovable(false);
}

void PfObjectInteractable::EnableCollider(bool bEnable) {
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true))
        collider->SetEnabled(bEnable);
}

vec3 PfObjectInteractable::GetHitPositionFrom(const Transform*) const {
    return transform().position();
}

void PfObjectInteractable::RestoreToOriginalParent() {
    transform().SetParent(_originalParent.get(), true);
}

void PfObjectInteractable::SetRigidMovable(bool bMovable) {
    // The cached body is tried first, then one already on the object, and a new one is added only
    // when both fail, so repeated calls reuse one body.
    Rigidbody* rigid = _rigid.get();
    if (!rigid) rigid = gameObject().GetComponent<Rigidbody>();
    if (!rigid) rigid = &gameObject().AddComponent<Rigidbody>();
    _rigid = Ref<Rigidbody>(rigid);
    rigid->SetKinematic(!bMovable);
}

void PfObjectInteractable::SetHalfTransparent(bool bHalfTransparent) {
    Managers* host = Managers::Instance();
    const MaterialManager* materials = host ? host->Materials() : nullptr;
    const std::shared_ptr<Material> ghost = materials ? materials->materialHalfTransparent : nullptr;
    // Without the ghost material the object keeps its look and its flag. Turning the effect off
    // still goes on, since the recorded materials need no manager.
    if (bHalfTransparent && !ghost) return;
    _halfTransparent = bHalfTransparent;
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        MeshRenderer* renderer = _renderers[i].get();
        if (!renderer) continue;
        // The ghost fills as many slots as the renderer had: three original materials become three
        // times the ghost.
        if (bHalfTransparent)
            renderer->SetSharedMaterials(
                std::vector<std::shared_ptr<Material>>(_originalMaterials[i].size(), ghost));
        else
            renderer->SetSharedMaterials(_originalMaterials[i]);
    }
}

void PfObjectInteractable::MoveToOriginal() {
    MoveTo(_originalPosition, true);
}

void PfObjectInteractable::MoveTo(const vec3& moveTo, bool rotateToOriginal) {
    Transform& t = transform();
    TweenSystem* tweens = world().GetService<TweenSystem>();
    if (!tweens) {
        t.SetPosition(moveTo);
        if (rotateToOriginal) t.SetRotation(_originalRotation);
        return;
    }
    // Tweens already on this transform end first, so an earlier glide can't pull against the new
    // one.
    tweens->Kill(t);
    tweens->DoMove(t, moveTo, _durationTween);
    if (rotateToOriginal) tweens->DoRotate(t, _originalRotation, _durationTween);
}

void PfObjectInteractable::RotateTo(const quat& rotateTo) {
    Transform& t = transform();
    if (TweenSystem* tweens = world().GetService<TweenSystem>()) {
        tweens->DoRotate(t, rotateTo, _durationTween);
        return;
    }
    t.SetRotation(rotateTo);
}

// Only a mesh filter on the object itself is measured, not those below it, and the transform's
// scale is not applied.
void PfObjectInteractable::_MeasureMesh(vec3& minimum, vec3& maximum) const {
    vec3 size;
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    MyHelper::CalculateMeshBounds(filter ? filter->sharedMesh().get() : nullptr, minimum, maximum, size);
}

vec3 PfObjectInteractable::GetMeshSize() const {
    vec3 minimum, maximum;
    _MeasureMesh(minimum, maximum);
    return maximum - minimum;
}

vec3 PfObjectInteractable::GetMinPosition() const {
    vec3 minimum, maximum;
    _MeasureMesh(minimum, maximum);
    return minimum;
}

}  // namespace wb
