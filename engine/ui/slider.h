#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace wb {

class RectTransform;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
constexpr auto EnumEntries(SliderDirection) {
    return std::array{EnumEntry{"LeftToRight", 0}, EnumEntry{"RightToLeft", 1}, EnumEntry{"BottomToTop", 2},
                      EnumEntry{"TopToBottom", 3}};
}

// A value between min and max set by pressing and dragging along the widget.
// The fill rect stretches from the start to the value (or, when it carries
// a filled image, gets the value as its fill amount); the handle rect sits at
// the value. Changes made by the pointer or SetValue call "_onValueChanged"
// handlers then onValueChanged listeners; SetValueWithoutNotify calls none.
class Slider final : public Selectable {
    WB_COMPONENT(Slider)

    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    float minValue() const { return _minValue; }
    void SetMinValue(float v);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection direction() const { return _direction; }
    void SetDirection(SliderDirection d);

    RectTransform* fillRect() const { return _fillRect.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(vec2 screenPoint);
    bool reversed() const;
    int axis() const;

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    std::vector<UiCall> _onValueChanged;

    vec2 _dragOffset{0, 0};
};

}  // namespace wb
