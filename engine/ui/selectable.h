#pragma once

#include <array>
#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace wb {

// Where the pointer is, for widgets.
struct UiPointerEvent {
    vec2 position{0, 0};       // screen pixels, origin bottom left
    vec2 pressPosition{0, 0};  // where the press began
};

enum class SelectableTransition : std::uint8_t { None, ColorTint };
constexpr auto EnumEntries(SelectableTransition) {
    return std::array{EnumEntry{"None", 0}, EnumEntry{"ColorTint", 1}};
}

// The tints of a widget's target graphic by state, faded over fadeDuration
// seconds of real time.
struct UiColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    void Fields(FieldVisitor& v) {
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration, FieldRange::Duration());
    }
};

// Base of the widgets the pointer works: an interactable flag, a target
// graphic tinted by state, and the pointer callbacks UiSystem sends.
class Selectable : public Component {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;

    // The graphic set in the settings, or else the first one on the object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    SelectableTransition transition() const { return _transition; }
    void SetTransition(SelectableTransition t) { _transition = t; }
    const UiColorBlock& colors() const { return _colors; }
    void SetColors(const UiColorBlock& colors) { _colors = colors; }

    // The pointer went down on this widget and is still held.
    bool isPressed() const { return _pressed; }

    void Fields(FieldVisitor& v) override;

    // ---- sent by UiSystem ----
    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnDrag(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    virtual void OnPointerClick(const UiPointerEvent&) {}
    void SetPointerState(bool pressed, bool inside) {
        _pressed = pressed;
        _pointerInside = inside;
    }
    // Moves the target graphic's tint towards the current state's colour.
    void UpdateTransition(float unscaledDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    UiColorBlock _colors;

private:
    Color StateColor() const;

    bool _pressed = false;
    bool _pointerInside = false;
    bool _snapTint = true;
    Color _tintFrom = Color::White();
    Color _tintTo = Color::White();
    float _fadeElapsed = 0;
    Ref<Graphic> _tinted;  // the graphic whose tint this widget drives
};

}  // namespace wb
