/*
 * Keeps a clamped value and shows it by moving the anchors of a fill and a handle. A pointer
 * position becomes a fraction in UpdateDrag, then a value in SetNormalizedValue, and ends in Set,
 * which stores it, refreshes the visuals and notifies. UpdateVisuals goes the other way, from
 * value to fraction to anchors. Both directions share axis() and reversed(), so they must agree on
 * these.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace wb {

bool Slider::reversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
}

float Slider::ClampValue(float v) const {
    // The bounds may be given in either order, but clamp needs the lower one first.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = glm::clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Swapped bounds work: with min 10 and max 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    if (_maxValue == _minValue) return 0;
    return glm::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(_minValue + (_maxValue - _minValue) * glm::clamp(t, 0.0f, 1.0f));
}

void Slider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
    // Set returns early when the value stays the same, yet its fraction may have moved: 0.5 in
    // 0..1 sits at 0.5, but in -1..1 at 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    if (v == _value) return;
    _value = v;
    // Runs before the handlers, so they find the new value and visuals in place.
    UpdateVisuals();
    if (!notify) return;
    InvokeUiCalls(_onValueChanged, v, world().log(), "Slider \"" + gameObject().name() + "\"");
    onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = _fillRect.get();
        fill && fill->gameObject().parent() && fill->gameObject().parent()->GetComponent<RectTransform>()) {
        // The defaults span the whole parent, and a filled image keeps them. Otherwise one edge
        // moves: at t = 0.3, LeftToRight sets max.x to 0.3 and RightToLeft sets min.x to 0.7.
        vec2 min(0), max(1);
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type() == ImageType::Filled) {
            image->SetFillAmount(t);
        } else if (reversed()) {
            min[a] = 1 - t;
        } else {
            max[a] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.get();
        handle && handle->gameObject().parent() &&
        handle->gameObject().parent()->GetComponent<RectTransform>()) {
        vec2 min(0), max(1);
        // Both anchors meet on this axis, so the handle's length along it comes from its sizeDelta
        // alone.
        min[a] = max[a] = reversed() ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(vec2 screenPoint) {
    // The track is the handle's parent, else the fill's parent, else the slider itself, matching
    // the rectangle the anchors are relative to.
    const RectTransform* area = nullptr;
    if (RectTransform* handle = _handleRect.get(); handle && handle->gameObject().parent())
        area = handle->gameObject().parent()->GetComponent<RectTransform>();
    if (!area)
        if (RectTransform* fill = _fillRect.get(); fill && fill->gameObject().parent())
            area = fill->gameObject().parent()->GetComponent<RectTransform>();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    const UiRect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0) return;
    const vec2 local = area->ScreenToLocal(screenPoint) - _dragOffset;
    // On a track from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float t = glm::clamp((local[a] - r.min[a]) / r.size()[a], 0.0f, 1.0f);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const UiPointerEvent& e) {
    if (!IsInteractable()) return;
    // Drops the offset of an earlier grab, so a press on the track goes straight to the pointer.
    _dragOffset = vec2(0);
    // Grabbing the handle keeps it under the finger instead of jumping.
    if (RectTransform* handle = _handleRect.get(); handle && handle->ContainsScreenPoint(e.position)) {
        const UiRect hr = handle->rect();
        // In the handle's units, which match its parent's unless the handle
        // itself is scaled.
        _dragOffset = handle->ScreenToLocal(e.position) - hr.center();
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(const UiPointerEvent& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so enabling calls no handlers.
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("_minValue", _minValue);
    v("_maxValue", _maxValue);
    v("_wholeNumbers", _wholeNumbers);
    v("_value", _value);
    v("_direction", _direction);
    v("_fillRect", _fillRect);
    v("_handleRect", _handleRect);
    v("_onValueChanged", _onValueChanged);
}

}  // namespace wb
