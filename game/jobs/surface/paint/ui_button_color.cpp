/*
 * Keeps a swatch's colour, selected flag and fill, and mirrors the first two onto its images where
 * those exist.
 */
#include "game/jobs/surface/paint/ui_button_color.h"

#include <algorithm>

namespace wb {

void UIButtonColor::SetButtonColor(const Color& color) {
    _color = color;
    if (Image* image = _imgColor.get()) image->SetColor(color);
}

void UIButtonColor::SetIsSelected(bool selected) {
    _isSelected = selected;
    if (Image* marker = _imgSelected.get()) marker->gameObject().SetActive(selected);
}

void UIButtonColor::SetColorFill(float fill) {
    _colorFill = std::clamp(fill, 0.0f, 1.0f);
}

// Fields loaded from a template bypass the setters, so their values are pushed to the images here.
void UIButtonColor::OnStart() {
    SetButtonColor(_color);
    SetIsSelected(_isSelected);
}

}  // namespace wb
