/*
 * Finds the camera to view the scene through and converts between world, viewport and screen
 * positions. The view's shape comes from aspect, which falls back on pixelSize, so a target size
 * or an explicit aspect reaches the projection and the conversions alike. Screen functions are the
 * viewport ones scaled by pixelSize, and rays are built from screen points. Nothing is cached:
 * each call reads the current transform and settings.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"

namespace wb {

namespace {
// Keeps degenerate settings from producing NaN matrices.
constexpr float kTiny = 1e-6f;
}  // namespace

// The walk continues past the first usable camera because a tagged one may come later; firstActive
// is only the fallback. Once found is set, further visits return at once and the root loop's
// callback returns false.
Camera* Camera::main(World& world) {
    Camera* firstActive = nullptr;
    Camera* found = nullptr;
    world.ForEachRoot([&](GameObject& root) {
        root.Walk(
            [&](GameObject& o) {
                if (found) return false;
                for (std::size_t i = 0; i < o.componentCount(); ++i) {
                    auto* cam = dynamic_cast<Camera*>(&o.component(i));
                    if (!cam || !cam->isActiveAndEnabled() || cam->isDestroying()) continue;
                    if (!firstActive) firstActive = cam;
                    if (o.CompareTag(kMainCameraTag)) {
                        found = cam;
                        return false;
                    }
                }
                return true;
            },
            true);
        return found == nullptr;
    });
    return found ? found : firstActive;
}

vec2 Camera::pixelSize() const {
    // Both sides must reach one pixel, so a target of 1920 by 0 is ignored like a zero one.
    if (_targetSize.x >= 1.0f && _targetSize.y >= 1.0f) return _targetSize;
    if (const auto* pointer = world().GetService<Pointer>()) return pointer->screenSize();
    return kFallbackScreenSize;
}

float Camera::aspect() const {
    if (_aspect > 0.0f) return _aspect;
    const vec2 size = pixelSize();
    return size.x / size.y;
}

vec2 Camera::HalfExtents() const {
    const float a = aspect();
    if (_orthographic) return vec2(_orthographicSize * a, _orthographicSize);
    // The clamp keeps the half angle below 90 degrees, where the tangent blows up. At 60 degrees t
    // is about 0.577, so with an aspect of 2 the half width is about 1.155.
    const float t = std::tan(glm::radians(glm::clamp(_fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    return vec2(t * a, t);
}

mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const mat4 cameraToWorld = glm::translate(mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The flip is leftmost so that it acts last, in camera space: a point 5 units ahead ends at z
    // = -5.
    return glm::scale(mat4(1.0f), vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

mat4 Camera::projectionMatrix() const {
    const float n = _nearClipPlane;
    const float f = std::abs(_farClipPlane - n) < kTiny ? n + kTiny : _farClipPlane;
    if (_orthographic) {
        const vec2 h = glm::max(HalfExtents(), vec2(kTiny));
        return glm::ortho(-h.x, h.x, -h.y, h.y, n, f);
    }
    const float fovy = glm::radians(glm::clamp(_fieldOfView, 1e-3f, 179.0f));
    // Perspective needs a positive near plane, as 0 would give every point the same depth; the
    // orthographic branch takes it unchanged.
    return glm::perspective(fovy, glm::max(aspect(), kTiny), glm::max(n, kTiny), f);
}

vec3 Camera::WorldToViewportPoint(const vec3& world) const {
    const Transform& t = transform();
    const vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const vec2 h = HalfExtents();
    vec2 ndc(0.0f);
    if (_orthographic) {
        ndc = vec2(local) / glm::max(h, vec2(kTiny));
    } else if (std::abs(local.z) > kTiny) {
        // Dividing by the signed depth mirrors points behind the camera through the centre, so
        // callers must check that z is positive before trusting x and y.
        ndc = vec2(local) / (glm::max(h, vec2(kTiny)) * local.z);
    }
    return vec3(ndc * 0.5f + 0.5f, local.z);
}

vec3 Camera::ViewportToWorldPoint(const vec3& viewport) const {
    const vec2 ndc = vec2(viewport) * 2.0f - 1.0f;
    const vec2 h = HalfExtents();
    const float depth = viewport.z;
    // Perspective extents are for depth 1 and grow with depth; at depth 0 every viewport point
    // gives the camera's position.
    const vec2 xy = _orthographic ? ndc * h : ndc * h * depth;
    const Transform& t = transform();
    return t.position() + t.rotation() * vec3(xy, depth);
}

vec3 Camera::WorldToScreenPoint(const vec3& world) const {
    const vec3 v = WorldToViewportPoint(world);
    return vec3(vec2(v) * pixelSize(), v.z);
}

vec3 Camera::ScreenToWorldPoint(const vec3& screen) const {
    return ViewportToWorldPoint(vec3(vec2(screen) / pixelSize(), screen.z));
}

Ray Camera::ScreenPointToRay(vec2 screen) const {
    const vec3 onNear = ScreenToNearPlanePoint(screen);
    if (_orthographic) return Ray(onNear, transform().forward());
    // Through the point at depth 1, so a zero near plane still has a direction.
    const vec3 atOne = ScreenToWorldPoint(vec3(screen, 1.0f));
    // Measured from the camera, not from onNear, which coincides with atOne when the near plane is
    // 1 and would leave no direction.
    return Ray(onNear, atOne - transform().position());
}

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Add<Camera>();
}

}  // namespace wb
