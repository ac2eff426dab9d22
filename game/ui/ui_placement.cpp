/*
 * Converts between screen points, layout positions and world positions, and puts reused widgets
 * back as captured. Elements with a RectTransform are moved through their anchors, except
 * canvases, which like plain objects use the transform directly. TemplatePlacement needs Capture
 * before Restore has any effect.
 */
#include "game/ui/ui_placement.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/my_helper.h"

namespace wb {

vec2 ScreenPointOf(const GameObject& object) {
    // The element's local origin is its pivot, so mapping it through the screen matrix gives the
    // pivot's point.
    if (object.GetComponent<RectTransform>()) return vec2(ScreenMatrixOf(object) * vec4(0, 0, 0, 1));
    return vec2(object.transform().position());
}

void SetScreenPoint(Transform& transform, vec2 screenPoint) {
    transform.SetPosition(vec3(screenPoint, transform.position().z));
}

vec3 LayoutLocalPosition(const GameObject& object) {
    const vec3 local = object.transform().localPosition();
    if (const auto* rect = object.GetComponent<RectTransform>();
        rect && !rect->gameObject().GetComponent<Canvas>())
        return vec3(rect->PlaceIn(ParentRectOf(object)).localPosition, local.z);
    return local;
}

void SetLayoutLocalPosition(GameObject& object, vec2 local) {
    if (auto* rect = object.GetComponent<RectTransform>(); rect && !object.GetComponent<Canvas>()) {
        const vec2 now(LayoutLocalPosition(object));
        // Shifting the anchored position by the gap leaves anchors and pivot out of the sum:
        // anchored x 10, now at 110 and wanted at 150, becomes 50.
        rect->SetAnchoredPosition(rect->anchoredPosition() + (local - now));
        return;
    }
    const float z = object.transform().localPosition().z;
    object.transform().SetLocalPosition(vec3(local, z));
}

bool WorldToScreen(World& world, const vec3& posInWorld, vec3& screen) {
    const Camera* camera = MyHelper::GetCamera(world);
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(posInWorld);
    return true;
}

void PlaceInFrontOfCamera(Transform& transform, const Camera& camera, vec2 screenPoint, float distance) {
    transform.SetPositionAndRotation(camera.ScreenToWorldPoint(vec3(screenPoint, distance)),
                                     camera.transform().rotation());
    vec3 parentScale(1);
    if (const Transform* parent = transform.parent()) parentScale = parent->lossyScale();
    // Cancels the parent's world scale per axis: a parent at 2 gives 0.5 here. An axis scaled to
    // nearly zero keeps 1, which avoids dividing by zero.
    vec3 local(1);
    for (int i = 0; i < 3; ++i)
        if (std::abs(parentScale[i]) > 1e-6f) local[i] = 1.0f / parentScale[i];
    transform.SetLocalScale(local);
}

void TemplatePlacement::Capture(const GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) _anchoredPosition = rect->anchoredPosition();
    _localScale = object.transform().localScale();
    _localRotation = object.transform().localRotation();
    _captured = true;
}

void TemplatePlacement::Restore(GameObject& object) const {
    if (!_captured) return;
    // A root canvas takes its place from the screen, so the captured values are not applied to it.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        canvas->PlaceOnScreen();
        return;
    }
    object.transform().SetLocalScale(_localScale);
    object.transform().SetLocalRotation(_localRotation);
    if (auto* rect = object.GetComponent<RectTransform>()) rect->SetAnchoredPosition(_anchoredPosition);
}

}  // namespace wb
