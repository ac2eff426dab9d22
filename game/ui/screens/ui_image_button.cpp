/*
 * Hands button clicks to an assignable callback and mirrors the selected state onto a marker
 * object.
 */
#include "game/ui/screens/ui_image_button.h"

namespace wb {

void UIImageButton::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnButtonClicked", [this] { _OnButtonClicked(); });
}

void UIImageButton::SetIsSelected(bool selected) {
    _isSelected = selected;
    _ApplySelected();
}

void UIImageButton::_ApplySelected() {
    // Without a marker only the flag changes; OnStart calls this too, so a marker left active in
    // the scene is brought in line.
    if (Image* marker = _imgSelected.get()) marker->gameObject().SetActive(_isSelected);
}

void UIImageButton::SetButtonEnabled(bool bEnabled) {
    if (Button* b = _button.get()) {
        b->SetInteractable(bEnabled);
        b->SetEnabled(bEnabled);
    }
}

bool UIImageButton::GetButtonEnabled() const {
    const Button* b = _button.get();
    return b && b->interactable();
}

void UIImageButton::_OnButtonClicked() {
    // Passes the button itself, so one callback can serve several buttons.
    if (OnButtonClicked) OnButtonClicked(*this);
}

}  // namespace wb
