/*
 * Passes the clicks of a pooled button on to one replaceable callback. Creation records the image
 * colours and adds the click listener once, and SetEnabled switches button and colours together.
 * Taking it from the pool enables it and clears the callback, so OnButtonClicked has to be set
 * after that.
 */
#include "game/ui/pf_ui_button_finish.h"

namespace wb {

void PfUIButtonFinish::OnCreate() {
    _placement.Capture(gameObject());
    _originalColor.clear();
    // An empty slot still adds an entry, which keeps each colour at the index of its image.
    for (const auto& image : _imageToChangeColorForDisable)
        _originalColor.push_back(image ? image->color() : Color::White());
    if (Button* button = _button.get()) {
        Ref<PfUIButtonFinish> self(this);
        button->onClick.AddListener([self] {
            if (self) self->_OnButtonClicked();
        });
    }
}

void PfUIButtonFinish::SetEnabled(bool bEnable) {
    if (Button* button = _button.get()) {
        button->SetInteractable(bEnable);
        button->Component::SetEnabled(bEnable);
    }
    for (std::size_t i = 0; i < _imageToChangeColorForDisable.size(); ++i) {
        Image* image = _imageToChangeColorForDisable[i].get();
        if (!image) continue;
        image->SetColor(bEnable && i < _originalColor.size() ? _originalColor[i] : _disableColor);
    }
}

bool PfUIButtonFinish::GetEnabled() const {
    const Button* button = _button.get();
    return button && button->interactable();
}

void PfUIButtonFinish::_OnButtonClicked() {
    if (OnButtonClicked) OnButtonClicked();
}

void PfUIButtonFinish::ObjectPopuped() {
    _placement.Restore(gameObject());
    SetEnabled(true);
    OnButtonClicked = nullptr;
}

}  // namespace wb
