/*
 * Moves a circle image towards a goal held in screen space. SetCirclePosition sets the goal from a
 * world point, and OnUpdate closes part of the remaining gap each frame.
 */
#include "game/ui/pf_ui_target_circle.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/frame/my_helper.h"

namespace wb {

void PfUITargetCircle::OnCreate() {
    _placement.Capture(gameObject());
    // Until told otherwise the circle's goal is where it is.
    if (Image* circle = _imgCircle.get())
        _circlePositionInScreen = vec3(ScreenPointOf(circle->gameObject()), 0);
}

void PfUITargetCircle::SetCirclePosition(const vec3& posInWorld, bool moveSmooth) {
    vec3 screen;
    // A failed projection leaves the previous goal in place.
    if (!WorldToScreen(world(), posInWorld, screen)) return;
    _circlePositionInScreen = screen;
    if (moveSmooth) return;
    if (Image* circle = _imgCircle.get()) SetScreenPoint(circle->transform(), vec2(screen));
}

void PfUITargetCircle::SetCircleImageTransparent(bool bTransparent) {
    if (Image* circle = _imgCircle.get())
        circle->SetColor(bTransparent ? circleColorTransparent : circleColorOpaque);
}

void PfUITargetCircle::OnUpdate() {
    Image* circle = _imgCircle.get();
    if (!circle) return;
    // Capped at 1 so that a long frame lands on the goal and never passes it. With k at 0.25, a
    // gap of 100 shrinks to 75, then to 56.25.
    const float k = std::clamp(MyHelper::DampenFactor(_dampen, world().time().deltaTime), 0.0f, 1.0f);
    const vec2 at = vec2(circle->transform().position());
    SetScreenPoint(circle->transform(), at + (vec2(_circlePositionInScreen) - at) * k);
}

void PfUITargetCircle::ObjectPopuped() {
    _placement.Restore(gameObject());
    // Read after the restore, or the circle would glide off to the goal of its last use.
    if (Image* circle = _imgCircle.get())
        _circlePositionInScreen = vec3(vec2(circle->transform().position()), 0);
    SetCircleImageTransparent(false);
}

}  // namespace wb
