/*
 * Steers a transform toward the pointer, and keeps one manager registered in a static reference. A
 * press arms the follower, holding or releasing then sets a world-space target through the camera,
 * and each update steps the tool toward that target at a limited speed. The start places the tool
 * at the screen's centre and near depth, before any touch has set a target.
 */
#include "game/jobs/framework/input_tool_base.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/frame/game_environment.h"
#include "game/frame/my_helper.h"

namespace wb {

void InputToolBase::OnCreate() {
    if (!_tool) return;
    const vec2 screen = MyHelper::ScreenSize(world());
    _screenMoveRange = vec2(std::min(screen.x, screen.y));
}

void InputToolBase::OnStart() {
    const Camera* camera = MyHelper::GetCamera(world());
    if (!_tool || !camera) return;
    const vec2 centre = MyHelper::ScreenSize(world()) * 0.5f;
    _tool->SetPosition(camera->ScreenToWorldPoint(vec3(centre, _NearDepth())));
}

void InputToolBase::_AimAt(vec2 pointer, float depth) {
    _targetScreenPosition = vec3(pointer, 0.0f);
    if (const Camera* camera = MyHelper::GetCamera(world()))
        _toolTargetDestination = camera->ScreenToWorldPoint(vec3(pointer, depth));
}

void InputToolBase::OnUpdate() {
    if (!_enabled) return;
    if (const Pointer* pointer = world().GetService<Pointer>()) {
        const vec2 position = pointer->position();
        if (pointer->pressedThisFrame()) {
            _touched = true;
            _initialScreenPosition = vec3(position, 0.0f);
        }
        // A hold counts only after its press was seen here. With a range of (5, 8) the target lies
        // at depth 8 while held and 5 on release.
        if (pointer->held() && _touched) {
            _AimAt(position, _FarDepth());
        } else if (pointer->releasedThisFrame() && _touched) {
            _AimAt(position, _NearDepth());
            _touched = false;
        }
    }
    Transform* tool = _tool.get();
    if (!tool) return;
    // Measured from this component's own place, which is the tool's when it sits on the tool.
    const vec3 own = transform().position();
    const vec3 toTarget = _toolTargetDestination - own;
    // At speed 3 and a 0.02 s frame the step is 0.06; with 0.04 left, the step is 0.04, so it
    // never overshoots. The threshold also keeps the division away from zero length.
    const float distance = glm::length(toTarget);
    if (distance > 0.01f)
        tool->SetPosition(own + toTarget / distance *
                                    std::min(_toolMoveSpeed * world().time().deltaTime, distance));
}

InputToolManager* InputToolManager::Instance() {
    if (InputToolManager* registered = _instance.get(); registered && !registered->isDestroying())
        return registered;
    const World* world = GameEnvironment::CurrentWorld();
    return world ? world->FindComponent<InputToolManager>() : nullptr;
}

void InputToolManager::OnCreate() {
    // A registered manager that is gone or being destroyed does not block its successor.
    if (InputToolManager* registered = _instance.get();
        registered && registered != this && !registered->isDestroying()) {
        world().Destroy(gameObject());
        return;
    }
    _instance = Ref<InputToolManager>(this);
}

}  // namespace wb
