#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/physics/ray.h"

namespace wb {

class ComponentRegistry;
class World;

// A view into the scene from its object's transform, looking along +z with
// +y up. Screen points are pixels with the origin at the bottom left; the
// screen is the Pointer service's (or an explicit target size), and the
// aspect follows it unless set explicitly.
class Camera final : public Component {
    WB_COMPONENT(Camera)

    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr vec2 kFallbackScreenSize{1080.0f, 1920.0f};  // no Pointer service, no target size

    void Fields(FieldVisitor& v) override {
        v("orthographic", _orthographic);
        v("fieldOfView", _fieldOfView);
        v("orthographicSize", _orthographicSize);
        v("nearClipPlane", _nearClipPlane);
        v("farClipPlane", _farClipPlane);
        v("aspect", _aspect);
        v("backgroundColor", _backgroundColor);
        v("cullingMask", _cullingMask);
        v("depth", _depth);
    }

    // The first active, enabled camera tagged "MainCamera", else the first
    // active, enabled camera; nullptr when there is none.
    static Camera* main(World& world);

    // ---- settings ----
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool ortho) { _orthographic = ortho; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float d) { _nearClipPlane = d; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float d) { _farClipPlane = d; }
    // Width over height; follows the screen unless set to a positive value.
    float aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }
    // Pixels of the screen this camera draws to.
    vec2 pixelSize() const;
    // Draw into a target of this size instead of the screen (zero: the screen).
    void SetTargetSize(vec2 size) { _targetSize = size; }

    // For the renderer.
    const Color& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    std::uint32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    // Cameras draw in ascending depth.
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // ---- matrices ----
    // World to camera in the OpenGL convention (the camera looks down -z, so
    // the z axis is flipped against the transform's forward). Scale is ignored.
    mat4 viewMatrix() const;
    // OpenGL clip space (z from -1 at the near plane to +1 at the far plane).
    mat4 projectionMatrix() const;
    mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // ---- conversions ----
    // The ray from the near plane through the screen point, unit direction
    // (perspective: away from the camera's position; orthographic: forward).
    Ray ScreenPointToRay(vec2 screen) const;
    Ray ScreenPointToRay(const vec3& screen) const { return ScreenPointToRay(vec2(screen)); }
    // x, y in pixels; z the depth along the camera's forward axis in world
    // units (negative behind the camera). A point on the camera plane of a
    // perspective camera has no screen position and maps to the screen centre.
    vec3 WorldToScreenPoint(const vec3& world) const;
    // The world point at pixel (x, y) and depth z along the forward axis.
    vec3 ScreenToWorldPoint(const vec3& screen) const;
    // The point on the near clip plane under the screen point.
    vec3 ScreenToNearPlanePoint(vec2 screen) const {
        return ScreenToWorldPoint(vec3(screen, _nearClipPlane));
    }
    // Viewport coordinates: 0 to 1 across the screen, z as above.
    vec3 WorldToViewportPoint(const vec3& world) const;
    vec3 ViewportToWorldPoint(const vec3& viewport) const;
    Ray ViewportPointToRay(vec2 viewport) const { return ScreenPointToRay(viewport * pixelSize()); }

private:
    // Half extents of the view at depth 1 (perspective) or in world units (orthographic).
    vec2 HalfExtents() const;

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    float _aspect = 0.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t _cullingMask = 0xffffffffu;
    float _depth = 0.0f;
    vec2 _targetSize{0.0f};
};

// Makes Camera known to templates.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace wb
