#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_system.h"

namespace wb {

class Camera;
class GameObject;
class Mesh;
class World;

// Shared geometry and screen helpers. The forms without a world use the
// bound world (GameEnvironment).
struct MyHelper {
    enum class MyDirection : std::int32_t {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
        Forward = 4,
        Backward = 5
    };

    // The scene's main camera, cached; looked up again when the cache is
    // empty, destroyed, or not active and enabled. nullptr without a camera.
    static Camera* GetCamera();
    static Camera* GetCamera(World& world);

    // The share of the way a value following a target moves in `elapsed`
    // seconds, the same per second at any frame rate: 1 - e^(-dampening *
    // elapsed), and 1 for a negative dampening.
    static float DampenFactor(float dampening, float elapsed);

    // Whether a pointer position is inside the screen with 100 pixels of
    // slack to the right and top: 0 <= x <= width + 100 and 0 <= y < height + 100.
    static bool IsValidMouseInput(vec2 mousePosition);
    static bool IsValidMouseInput(vec2 mousePosition, vec2 screenSize);
    // The pointer's screen in world, or its default size without a Pointer.
    static vec2 ScreenSize(World& world);

    // The interface elements under a screen point, topmost first, on the
    // interface layer (or the layers of the mask), in the bound world. The
    // list is shared: the next call overwrites it. Empty without an
    // interface service.
    static const std::vector<UiHit>& RaycastGui(vec2 screenPosition);
    static const std::vector<UiHit>& RaycastGui(vec2 screenPosition, std::uint32_t layerMask);

    // Whether RaycastGui finds any element.
    static bool PointOverGui(vec2 screenPosition);
    // Whether it finds an element that does not carry ignoreTag (an empty tag: any element).
    static bool PointOverGui(vec2 screenPosition, std::string_view ignoreTag);
    // Whether it finds an element other than `exclude`.
    static bool PointOverGui(vec2 screenPosition, const GameObject* exclude);
    // Whether that holds for some object of the list; the plain test for an empty list.
    static bool PointOverGui(vec2 screenPosition, const std::vector<GameObject*>& excludes);

    // Per axis the least and greatest vertex coordinate and their difference;
    // all zero for a missing mesh or one without vertices.
    static void CalculateMeshBounds(const Mesh* mesh, vec3& meshMin, vec3& meshMax, vec3& meshSize);

    // Moves the vertices of the object's shared mesh (the asset itself, so
    // every user of it) so that the centre of their bounds lies at `pivot`,
    // and the object the opposite way, so it looks where it was. Bounds,
    // normals and tangents are recomputed. False, changing nothing, without
    // an object, mesh filter, shared mesh or vertices.
    static bool ChangeMeshPivot(GameObject* meshObject, const vec3& pivot);

    // The world direction that looks like `direction` on screen at the depth
    // of posInWorld, through the main camera: left, right, up and down are
    // 100-pixel shifts of its screen point unprojected at the same depth;
    // forward is the camera ray through it, backward its opposite. Zero
    // without a camera.
    static vec3 GetDirectionFromPositionByCamera(const vec3& posInWorld, MyDirection direction);
    static vec3 GetDirectionFromPositionByCamera(const Camera* camera, const vec3& posInWorld,
                                                 MyDirection direction);

private:
    static inline Ref<Camera> _camera;
    static inline std::vector<UiHit> tempRaycastResults = [] {
        std::vector<UiHit> hits;
        hits.reserve(10);
        return hits;
    }();
};

}  // namespace wb
