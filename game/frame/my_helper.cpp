/*
 * Answers questions about the camera, the pointer, interface hits and meshes, mostly through short
 * overloads that fill in the bound world, its camera or the default layer mask and pass on to a
 * fuller form. Two pieces of static state are shared by all callers: the cached camera and the
 * list of interface hits. The hit tests all read that one list, so a result must be used or copied
 * before the next raycast.
 */
#include "game/frame/my_helper.h"

#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "engine/ui/ui_system.h"
#include "game/frame/game_environment.h"

namespace wb {

Camera* MyHelper::GetCamera() {
    World* world = GameEnvironment::CurrentWorld();
    return world ? GetCamera(*world) : nullptr;
}

Camera* MyHelper::GetCamera(World& world) {
    Camera* cached = _camera.get();
    // The world comparison keeps a camera cached for one world from being returned for another.
    // When the lookup finds no camera the cache stays empty, so the next call searches again.
    if (!cached || !cached->isActiveAndEnabled() || cached->isDestroying() || &cached->world() != &world) {
        cached = Camera::main(world);
        _camera = Ref<Camera>(cached);
    }
    return cached;
}

float MyHelper::DampenFactor(float dampening, float elapsed) {
    if (dampening < 0) return 1.0f;
    constexpr float e = 2.7182817f;
    // Steps compose: the remaining share is multiplied by e^(-dampening * elapsed) each time, so
    // two half steps leave what one full step does. With dampening 2 and 0.5 seconds the result is
    // 1 - e^-1, about 0.63; zero dampening gives 0, no movement.
    return 1.0f - std::pow(e, -dampening * elapsed);
}

vec2 MyHelper::ScreenSize(World& world) {
    const auto* pointer = world.GetService<Pointer>();
    return pointer ? pointer->screenSize() : Pointer::kDefaultScreenSize;
}

bool MyHelper::IsValidMouseInput(vec2 mousePosition) {
    World* world = GameEnvironment::CurrentWorld();
    return IsValidMouseInput(mousePosition, world ? ScreenSize(*world) : Pointer::kDefaultScreenSize);
}

bool MyHelper::IsValidMouseInput(vec2 p, vec2 screen) {
    return p.x >= 0 && p.x <= screen.x + 100.0f && p.y >= 0 && p.y < screen.y + 100.0f;
}

const std::vector<UiHit>& MyHelper::RaycastGui(vec2 screenPosition) {
    return RaycastGui(screenPosition, kUiLayerMask);
}

const std::vector<UiHit>& MyHelper::RaycastGui(vec2 screenPosition, std::uint32_t layerMask) {
    // Cleared before the world is looked up, so that without a world or interface service the
    // caller gets an empty list, not the hits of an earlier call.
    tempRaycastResults.clear();
    World* world = GameEnvironment::CurrentWorld();
    if (const UiSystem* ui = world ? world->GetService<UiSystem>() : nullptr)
        ui->RaycastAll(screenPosition, tempRaycastResults, layerMask);
    return tempRaycastResults;
}

bool MyHelper::PointOverGui(vec2 screenPosition) {
    return !RaycastGui(screenPosition).empty();
}

bool MyHelper::PointOverGui(vec2 screenPosition, std::string_view ignoreTag) {
    if (ignoreTag.empty()) return PointOverGui(screenPosition);
    // A hit without an object has no tag to compare and is passed over here, whereas the empty-tag
    // path above counts it.
    for (const UiHit& hit : RaycastGui(screenPosition))
        if (hit.gameObject && !hit.gameObject->CompareTag(ignoreTag)) return true;
    return false;
}

bool MyHelper::PointOverGui(vec2 screenPosition, const GameObject* exclude) {
    for (const UiHit& hit : RaycastGui(screenPosition))
        if (hit.gameObject != exclude) return true;
    return false;
}

bool MyHelper::PointOverGui(vec2 screenPosition, const std::vector<GameObject*>& excludes) {
    if (excludes.empty()) return PointOverGui(screenPosition);
    const std::vector<UiHit>& hits = RaycastGui(screenPosition);
    for (const GameObject* exclude : excludes)
        for (const UiHit& hit : hits)
            if (hit.gameObject != exclude) return true;
    return false;
}

void MyHelper::CalculateMeshBounds(const Mesh* mesh, vec3& meshMin, vec3& meshMax, vec3& meshSize) {
    meshMin = meshMax = meshSize = vec3(0.0f);
    if (!mesh || mesh->VertexCount() == 0) return;
    const auto& vertices = mesh->Vertices();
    // Starts from a real vertex, since starting from zero would pull the origin into the bounds: x
    // values 3 and 5 would give a minimum of 0 instead of 3.
    meshMin = meshMax = vertices.front();
    for (const vec3& v : vertices) {
        meshMin = glm::min(meshMin, v);
        meshMax = glm::max(meshMax, v);
    }
    meshSize = meshMax - meshMin;
}

bool MyHelper::ChangeMeshPivot(GameObject* meshObject, const vec3& pivot) {
    if (!meshObject || meshObject->isDestroying()) return false;
    const auto* filter = meshObject->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->VertexCount() == 0) return false;
    Mesh& mesh = *filter->sharedMesh();
    vec3 mn, mx, size;
    CalculateMeshBounds(&mesh, mn, mx, size);
    // The shift that brings the centre of the bounds to the pivot. With x from 0 to 4 and pivot 0
    // it is -2: the vertices move by -2, and the object by +2 below when it has unit scale and no
    // rotation.
    const vec3 offset = pivot - (mn + mx) * 0.5f;
    std::vector<vec3> vertices = mesh.Vertices();
    for (vec3& v : vertices) v += offset;
    mesh.SetVertices(std::move(vertices));
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    // The whole local-to-world mapping, so a turned or parented object stays
    // in place too (for an unturned root this is offset times its scale).
    Transform& t = meshObject->transform();
    t.SetPosition(t.position() - t.TransformVector(offset));
    return true;
}

vec3 MyHelper::GetDirectionFromPositionByCamera(const vec3& posInWorld, MyDirection direction) {
    return GetDirectionFromPositionByCamera(GetCamera(), posInWorld, direction);
}

vec3 MyHelper::GetDirectionFromPositionByCamera(const Camera* camera, const vec3& posInWorld,
                                                MyDirection direction) {
    if (!camera) return vec3(0.0f);
    const vec3 screen = camera->WorldToScreenPoint(posInWorld);
    // Copies all three components, so the cases below change only x or y and the depth is kept for
    // the way back to world space.
    vec3 shifted = screen;
    switch (direction) {
        case MyDirection::Left:
            shifted.x -= 100.0f;
            break;
        case MyDirection::Right:
            shifted.x += 100.0f;
            break;
        case MyDirection::Top:
            shifted.y += 100.0f;
            break;
        case MyDirection::Bottom:
            shifted.y -= 100.0f;
            break;
        case MyDirection::Forward:
            return camera->ScreenPointToRay(vec2(screen)).direction;
        case MyDirection::Backward:
            return -camera->ScreenPointToRay(vec2(screen)).direction;
        default:
            return vec3(0.0f);
    }
    const vec3 delta = camera->ScreenToWorldPoint(shifted) - posInWorld;
    const float length = glm::length(delta);
    // Dividing by a zero length would give NaN components, so coinciding points yield the zero
    // vector.
    return length > 0 ? delta / length : vec3(0.0f);
}

}  // namespace wb
