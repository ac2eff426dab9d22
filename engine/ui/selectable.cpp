/*
 * Decides whether a widget can be used and drives its target graphic's tint. UpdateTransition
 * picks the colour for the current state and fades to it over repeated calls, keeping the progress
 * in _tintFrom, _tintTo and _fadeElapsed. _snapTint makes the next colour apply at once, after
 * enabling or a change of graphic.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace wb {

namespace {
Color Multiply(const Color& c, float m) {
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}
}  // namespace

bool Selectable::IsInteractable() const {
    if (!_interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        bool ignoreParents = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // An enabled group that forbids interaction wins even if another on the same object
            // ignores its parents, as that flag is acted on only after this loop.
            if (!g->interactable()) return false;
            ignoreParents = ignoreParents || g->ignoreParentGroups();
        }
        if (ignoreParents) break;
    }
    return true;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = _targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return Multiply(_colors.disabledColor, _colors.colorMultiplier);
    // Dragging off a held widget shows the normal colour again.
    if (_pressed && _pointerInside) return Multiply(_colors.pressedColor, _colors.colorMultiplier);
    return Multiply(_colors.normalColor, _colors.colorMultiplier);
}

void Selectable::UpdateTransition(float unscaledDelta) {
    Graphic* g = targetGraphic();
    if (_tinted.get() != g) {
        // Gives the previous graphic back untinted, as later calls no longer reach it.
        if (Graphic* old = _tinted.get()) old->SetTint(Color::White());
        _tinted = g;
        _snapTint = true;
    }
    if (!g) return;
    if (_transition != SelectableTransition::ColorTint) {
        g->SetTint(Color::White());
        return;
    }
    const Color target = StateColor();
    // Also keeps a zero duration away from the division below.
    if (_snapTint || _colors.fadeDuration <= 0) {
        _snapTint = false;
        _tintFrom = _tintTo = target;
        _fadeElapsed = _colors.fadeDuration;
        g->SetTint(target);
        return;
    }
    // A change in mid-fade starts from the tint now shown, so the colour does not jump. With a
    // duration of 0.1, a step of 0.05 then lands halfway.
    if (!(target == _tintTo)) {
        _tintFrom = g->tint();
        _tintTo = target;
        _fadeElapsed = 0;
    }
    _fadeElapsed = std::min(_fadeElapsed + unscaledDelta, _colors.fadeDuration);
    g->SetTint(Lerp(_tintFrom, _tintTo, _fadeElapsed / _colors.fadeDuration));
}

void Selectable::OnEnable() {
    _snapTint = true;
}

void Selectable::OnDisable() {
    _pressed = false;
    _pointerInside = false;
    if (Graphic* g = _tinted.get()) g->SetTint(Color::White());
    _snapTint = true;
}

void Selectable::Fields(FieldVisitor& v) {
    v("_interactable", _interactable);
    v("_targetGraphic", _targetGraphic);
    v("_transition", _transition);
    v("_colors", _colors);
}

}  // namespace wb
