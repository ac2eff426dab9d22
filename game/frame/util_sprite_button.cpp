/*
 * Looks up the button only when both images are set; a refresh then reads the interactable flag
 * back from the button to choose the active image, and does nothing without a button.
 */
#include "game/frame/util_sprite_button.h"

namespace wb {

void UtilSpriteButton::OnCreate() {
    if (_imgEnabled && _imgDisabled) _button = gameObject().GetComponent<Button>();
}

void UtilSpriteButton::SetEnable(bool bEnable) {
    if (Button* b = _button.get()) b->SetInteractable(bEnable);
    _Refresh();
}

void UtilSpriteButton::_Refresh() {
    const Button* b = _button.get();
    if (!b) return;
    const bool on = b->interactable();
    if (Image* enabled = _imgEnabled.get()) enabled->gameObject().SetActive(on);
    if (Image* disabled = _imgDisabled.get()) disabled->gameObject().SetActive(!on);
}

}  // namespace wb
