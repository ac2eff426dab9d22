#pragma once

#include "engine/core/math.h"

namespace wb {

class Camera;
class GameObject;
class Transform;
class World;

// Below a root canvas the world position of an element is its screen point
// in pixels (origin bottom left); these helpers say so in one place.

// The screen point of an element's pivot (or of a plain object's position).
vec2 ScreenPointOf(const GameObject& object);
// Moves the object so its pivot sits on the screen point; its depth stays.
void SetScreenPoint(Transform& transform, vec2 screenPoint);

// The local position of an element as its layout puts it (also before it
// was first laid out, as for a hidden element), or a plain object's.
vec3 LayoutLocalPosition(const GameObject& object);
// Moves an element so its layout puts it at the local x and y.
void SetLayoutLocalPosition(GameObject& object, vec2 local);

// The main camera's screen point of a world point (x, y pixels, z depth),
// or nothing useful (false) without a camera.
bool WorldToScreen(World& world, const vec3& posInWorld, vec3& screen);

// Puts a 3D object on the screen point, `distance` in front of the camera,
// turned as the camera is and at world scale one, so effects made for the
// scene show over the interface where it needs them.
void PlaceInFrontOfCamera(Transform& transform, const Camera& camera, vec2 screenPoint, float distance);

// Where a reused widget was put by its template: its anchored place, scale and
// turn, or for a widget that is its own canvas, the screen. The object pool
// hands objects out at the world origin under the caller's parent, keeping
// their world scale; widgets put themselves back as designed.
class TemplatePlacement {
public:
    void Capture(const GameObject& object);
    void Restore(GameObject& object) const;

private:
    bool _captured = false;
    vec2 _anchoredPosition{0, 0};
    vec3 _localScale{1, 1, 1};
    quat _localRotation = kIdentityQuat;
};

}  // namespace wb
