/*
 * Fits a canvas to the screen with one scale factor, from which its size, rectangle and transform
 * are derived. The screen size is read again on each call, so nothing is cached here. Enabling
 * registers the canvas with UiSystem and places it if no canvas lies above; disabling unregisters
 * it.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace wb {

float Canvas::ScaleFactorFor(vec2 screenSize) const {
    // A size of zero or less has no finite logarithm, so the factor falls back to 1.
    if (screenSize.x <= 0 || screenSize.y <= 0 || _referenceResolution.x <= 0 || _referenceResolution.y <= 0)
        return 1.0f;
    const float match = glm::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screenSize.x / _referenceResolution.x);
    const float logH = std::log2(screenSize.y / _referenceResolution.y);
    // With a 1440 x 2960 reference, a 720 x 2960 screen and match 0.5, the logs are -1 and 0,
    // giving 2^-0.5, about 0.71.
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(UiScreenSize(world()));
}

vec2 Canvas::size() const {
    const vec2 screen = UiScreenSize(world());
    return screen / ScaleFactorFor(screen);
}

UiRect Canvas::rect() const {
    const vec2 s = size();
    return {-s * 0.5f, s * 0.5f};
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parent();
    return !parent || parent->GetComponentInParent<Canvas>() == nullptr;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Walks to the top without stopping, so the last canvas found is the outermost.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

void Canvas::PlaceOnScreen() {
    const vec2 screen = UiScreenSize(world());
    const float factor = ScaleFactorFor(screen);
    Transform& t = transform();
    t.SetPosition(vec3(screen * 0.5f, 0));
    t.SetRotation(kIdentityQuat);
    vec3 parentScale(1);
    if (const Transform* p = t.parent()) parentScale = p->lossyScale();
    vec3 local(factor);
    // Cancels the parent's scale: factor 0.5 under a parent scaled by 2 gives 0.25. An axis whose
    // parent scale is near zero keeps the plain factor.
    for (int i = 0; i < 3; ++i)
        if (std::abs(parentScale[i]) > 1e-6f) local[i] = factor / parentScale[i];
    if (t.localScale() != local) t.SetLocalScale(local);
}

void Canvas::OnEnable() {
    if (UiSystem* ui = world().GetService<UiSystem>()) ui->RegisterCanvas(*this);
    if (isRootCanvas()) PlaceOnScreen();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = world().GetService<UiSystem>()) ui->UnregisterCanvas(*this);
}

void Canvas::Fields(FieldVisitor& v) {
    v("_sortOrder", _sortOrder);
    v("_referenceResolution", _referenceResolution);
    v("_matchWidthOrHeight", _matchWidthOrHeight);
}

}  // namespace wb
