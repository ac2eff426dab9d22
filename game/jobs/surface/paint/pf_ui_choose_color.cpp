/*
 * Runs the swatch row as a radio group: a click or a new colour list selects one swatch, unselects
 * the others and reports its colour. The row is blanked on creation and on its return to the pool,
 * so SetColorList has to fill it before swatches show.
 */
#include "game/jobs/surface/paint/pf_ui_choose_color.h"

#include "game/frame/afx_global.h"

namespace wb {

void PfUIChooseColor::OnCreate() {
    const Ref<PfUIChooseColor> self(this);
    for (const Ref<UIButtonColor>& button : _buttons) {
        if (!button) continue;
        button->OnButtonClicked = [self](UIButtonColor* clicked) {
            if (self) self->OnButtonClicked(clicked);
        };
    }
    _Cleanup();
}

void PfUIChooseColor::SetColorList(const std::vector<Color>& colors) {
    if (_buttons.size() < colors.size()) return;
    _Cleanup();
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        UIButtonColor* button = _buttons[i].get();
        if (!button) continue;
        // With 5 swatches and 3 colours, indices 0 to 2 are shown and 3 and 4 stay hidden.
        button->gameObject().SetActive(i < colors.size());
        if (i < colors.size()) button->SetButtonColor(colors[i]);
        button->SetIsSelected(false);
    }
    _currentButton = 0;
    if (UIButtonColor* first = _buttons.empty() ? nullptr : _buttons[0].get()) first->SetIsSelected(true);
    // The first colour is reported at once, so OnColorChanged must be assigned before this call
    // for the listener to hear of it.
    if (OnColorChanged) OnColorChanged(CurrentColor());
}

void PfUIChooseColor::OnButtonClicked(UIButtonColor* clicked) {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        UIButtonColor* button = _buttons[i].get();
        if (!button) continue;
        const bool chosen = button == clicked;
        if (chosen) _currentButton = static_cast<std::int32_t>(i);
        button->SetIsSelected(chosen);
    }
    if (OnColorChanged) OnColorChanged(CurrentColor());
}

Color PfUIChooseColor::CurrentColor() const {
    // A negative index turns into a huge value here, which is why the sign is tested separately.
    const auto index = static_cast<std::size_t>(_currentButton);
    if (_currentButton >= 0 && index < _buttons.size() && _buttons[index])
        return _buttons[index]->ButtonColor();
    return AfxGlobal::GetPaintPalette().front();
}

// The click callbacks stay wired, so OnCreate sets them just once; _currentButton is reset by
// SetColorList, not here.
void PfUIChooseColor::_Cleanup() {
    for (const Ref<UIButtonColor>& ref : _buttons) {
        UIButtonColor* button = ref.get();
        if (!button) continue;
        button->SetIsSelected(false);
        button->SetButtonColor(Color::White());
        button->SetColorFill(0);
        button->gameObject().SetActive(false);
    }
}

}  // namespace wb
