/*
 * Casts a ray from the finger's touch point into the scene and turns the result into a target
 * position and rotation for a tool. Each late frame handles press, hold or release first and then
 * calls OnUpdatePosition, so the tool follows a target computed in the same frame. The guide
 * circle is taken from the pool in PrepareInputHandler and given back in CleanupInputHandler, so
 * the two calls belong in pairs. FollowSimulatedTarget is the easing step that carries a tool
 * towards the stored target.
 */
#include "game/jobs/framework/input_handler_move_on_collider.h"

#include "engine/camera/camera.h"
#include "engine/camera/orbit_rig.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/ui/pf_ui_target_circle.h"
#include "game/ui/pool_access.h"

namespace wb {

void InputHandlerMoveOnCollider::_MyAwake() {
    // Optional: without a tool on this object the raw pointer position is used for the ray.
    _tool = Ref<PfToolBase>(gameObject().GetComponent<PfToolBase>());
}

void InputHandlerMoveOnCollider::PrepareInputHandler() {
    InputHandlerBase::PrepareInputHandler();
    // Without a guide circle the reference stays empty, and each later use checks for that.
    if (!_showGuideCircle) return;
    ObjectPoolManager* pool = GameObjectPool();
    _uiGuideCirlce = Ref<PfUITargetCircle>(pool ? pool->PopupUITargetCircle(nullptr) : nullptr);
    _ShowCircle(false);
}

void InputHandlerMoveOnCollider::CleanupInputHandler() {
    InputHandlerBase::CleanupInputHandler();
    // The circle goes back to the pool before the reference is dropped, since the reference is the
    // only handle kept here.
    if (PfUITargetCircle* circle = _uiGuideCirlce.get())
        ReturnToGamePool(PrefabKind::PfUITargetCircle, *circle);
    _uiGuideCirlce.reset();
}

void InputHandlerMoveOnCollider::GetInitialPositionByCamera(const Camera* camera, vec3& position,
                                                            quat& rotation) {
    if (!camera) camera = MyHelper::GetCamera(world());
    const vec2 centre = MyHelper::ScreenSize(world()) * 0.5f;
    position =
        camera ? camera->ScreenToWorldPoint(vec3(centre, _distanceFromCamera)) : transform().position();
    rotation = transform().rotation();
    // Stored as the target too, so a tool placed at the returned position starts out level with
    // its target apart from its own offsets.
    simulatedStates.Position = position;
    simulatedStates.Rotation = rotation;
}

void InputHandlerMoveOnCollider::OnLateUpdate() {
    if (!_enabled) return;
    const Pointer* pointer = world().GetService<Pointer>();
    if (!pointer) return;
    const vec2 position = pointer->position();
    // A pointer outside the accepted area skips the whole frame, including OnUpdatePosition, so
    // the tool stops easing as well.
    if (!MyHelper::IsValidMouseInput(position, MyHelper::ScreenSize(world()))) return;
    _CheckPress(position);
    if (auto listener = OnUpdatePosition) listener(*this);
}

// Expects the Pointer service to exist; OnLateUpdate has checked it before calling. The press
// frame only shows the circle, and rays are cast from the next held frame on.
void InputHandlerMoveOnCollider::_CheckPress(vec2 position) {
    const Pointer& pointer = *world().GetService<Pointer>();
    // Also drops a release over the interface: the touch stays on until the next press.
    if (_PointOverGui(position)) return;
    if (pointer.pressedThisFrame()) {
        _touched = true;
        _ShowCircle(true);
        if (PfUITargetCircle* circle = _uiGuideCirlce.get()) circle->SetCircleImageTransparent(false);
    } else if (pointer.held() && _touched) {
        const Camera* camera = MyHelper::GetCamera(world());
        if (!camera) return;
        // The ray starts from the tool's shifted touch point, while the interface test above used
        // the real finger position.
        const vec2 screenPoint = _tool ? _tool->GetTouchSimulatedPosition(position) : position;
        _UpdateTarget(*camera, screenPoint);
        if (_isInputOnCollider) {
            if (PfUITargetCircle* circle = _uiGuideCirlce.get()) circle->SetCircleImageTransparent(true);
            if (auto listener = OnCollisionHit) listener(*this, _inputHitPoint, _inputHitNormal);
        } else {
            if (auto listener = OnCollisionExit) listener();
            if (PfUITargetCircle* circle = _uiGuideCirlce.get()) circle->SetCircleImageTransparent(false);
        }
        // The last surface point, also when this ray missed the surface.
        if (PfUITargetCircle* circle = _uiGuideCirlce.get()) circle->SetCirclePosition(_inputHitPoint, false);
    } else if (pointer.releasedThisFrame()) {
        _touched = false;
        _ShowCircle(false);
    }
}

// Stores the hit first and then derives the target from it. A missing physics world counts as a
// miss, which leads to the floating target.
void InputHandlerMoveOnCollider::_UpdateTarget(const Camera& camera, vec2 screenPoint) {
    RaycastHit hit;
    PhysicsWorld* physics = PhysicsWorld::Of(world());
    const bool hitSomething = physics && physics->Raycast(camera.ScreenPointToRay(screenPoint), hit);
    const Collider* collider = hitSomething ? hit.collider.get() : nullptr;
    // Only the first hit counts: a surface behind another collider is off the surface.
    _isInputOnCollider = collider && collider->gameObject().CompareTag(TagName::TagColliderForInputDetect);
    if (_isInputOnCollider) {
        // Written only on a hit, so after a miss these still hold the last surface point, which
        // the circle goes on showing.
        _currentHit = hit;
        _inputHitPoint = hit.point;
        _inputHitNormal = hit.normal;
    }

    quat rotation;
    vec3 base;
    if (_isInputOnCollider && _useColliderDetect) {
        rotation = LookRotation(_inputHitPoint - 100.0f * _inputHitNormal, vec3(0, 1, 0));
        // A hit at (0, 0, 2) with normal (0, 0, -1) and a distance of 0.5 puts the base at (0, 0,
        // 1.5), in front of the surface.
        base = _inputHitPoint + _distanceFromCollider * _inputHitNormal;
    } else {
        const quat cameraRotation = camera.transform().rotation();
        // Starts from the camera's rotation, goes the simulatedNormalInfluence share of the way
        // towards hitRotation, then adds the tilt. While hitRotation is the identity both ends are
        // equal and the influence has no effect.
        rotation = glm::slerp(cameraRotation, cameraRotation * hitRotation, simulatedNormalInfluence) *
                   QuatFromEuler(vec3(simulatedTilt.x, -simulatedTilt.y, simulatedTilt.z));
        base = camera.ScreenToWorldPoint(vec3(screenPoint, _distanceFromCamera));
    }
    // The offset is turned with the target, so the default (0, 0, -0.2) draws it back 0.2 along
    // its own z axis.
    simulatedStates.Position = base + rotation * simulatedOffset;
    simulatedStates.Rotation = rotation;
}

void InputHandlerMoveOnCollider::_ShowCircle(bool bShow) {
    if (PfUITargetCircle* circle = _uiGuideCirlce.get()) circle->gameObject().SetActive(bShow);
}

void FollowSimulatedTarget(Transform& tool, const InputHandlerMoveOnCollider& handler,
                           const vec3& localOffset, const vec3& simulatedKeyOffset,
                           const vec3& simulatedOffset, float simulatedDampening, float deltaTime) {
    // The offsets use the rotation from before this frame's turn, so the aimed position shifts a
    // little while the tool is still turning.
    const quat q = tool.rotation();
    const vec3 target =
        handler.GetPosition() + q * localOffset + q * simulatedKeyOffset + q * simulatedOffset;
    const float k = MyHelper::DampenFactor(simulatedDampening, deltaTime);
    // With k = 0.25 and 2 units to go, this frame moves the tool 0.5 units.
    tool.SetPositionAndRotation(glm::mix(tool.position(), target, k),
                                glm::slerp(q, handler.GetRotation(), k));
}

}  // namespace wb
