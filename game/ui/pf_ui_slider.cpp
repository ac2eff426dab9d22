/*
 * Keeps a value within 0 to 1 and draws it on two optional foreground images, by fill amount or by
 * width. OnCreate and SetValue both clamp the value and then pass through _Redraw, the one place
 * that picks the mode.
 */
#include "game/ui/pf_ui_slider.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace wb {

void PfUISlider::Fields(FieldVisitor& v) {
    v("_showingType", _showingType);
    v("_imgBackground", _imgBackground);
    v("_imgForeground", _imgForeground);
    v("_imgExtraForeground", _imgExtraForeground);
    v("_value", _value);
}

// The size is read once here, and widths are later measured against it, so it has to be known
// before the first draw.
void PfUISlider::OnCreate() {
    if (const auto* rect = gameObject().GetComponent<RectTransform>()) _size = rect->size();
    if (Image* background = _imgBackground.get())
        if (auto* rect = background->gameObject().GetComponent<RectTransform>()) rect->SetSize(_size);
    _value = std::clamp(_value, 0.0f, 1.0f);
    _Redraw();
}

void PfUISlider::SetValue(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    _Redraw();
}

// Only the width follows the value: a 300 wide widget at 0.25 gives 75.
void PfUISlider::_ShowByScale(Image* image) const {
    if (!image) return;
    if (auto* rect = image->gameObject().GetComponent<RectTransform>())
        rect->SetSize(vec2(std::max(0.0f, _size.x * _value), _size.y));
}

void PfUISlider::_Redraw() {
    if (_showingType == ForegroundShowingType::ShowByImageFill) {
        if (Image* fg = _imgForeground.get()) fg->SetFillAmount(_value);
        if (Image* extra = _imgExtraForeground.get()) extra->SetFillAmount(_value);
        return;
    }
    _ShowByScale(_imgForeground.get());
    _ShowByScale(_imgExtraForeground.get());
}

}  // namespace wb
