/*
 * Ties four buttons to chisel types and keeps one type as the current choice. A click is turned
 * back into a type by comparing button addresses, then stored, shown on the buttons and passed to
 * OnChiselChanged. SetCurrentSelectedChisel stores and shows a type but skips that last step, so a
 * caller that mirrors a change made elsewhere does not set off another.
 */
#include "game/jobs/shaping/woodturning/pf_ui_wood_turning_chisel_menu.h"

#include <array>

#include "game/ui/screens/ui_image_button.h"

namespace wb {

void PfUIWoodTurningChiselMenu::OnCreate() {
    if (!_chisel1 || !_chisel2 || !_chisel3 || !_chisel4) return;
    const Ref<PfUIWoodTurningChiselMenu> self(this);
    for (UIImageButton* button : {_chisel1.get(), _chisel2.get(), _chisel3.get(), _chisel4.get()})
        button->OnButtonClicked = [self](UIImageButton& clicked) {
            if (self) self->_OnButtonChisel(clicked);
        };
}

UIImageButton* PfUIWoodTurningChiselMenu::ButtonOf(ChiselType chisel) const {
    const int slot = ChiselSlot(chisel);
    if (slot < 0) return nullptr;
    const std::array<UIImageButton*, 4> chisels{_chisel1.get(), _chisel2.get(), _chisel3.get(),
                                                _chisel4.get()};
    return chisels[static_cast<std::size_t>(slot)];
}

void PfUIWoodTurningChiselMenu::_OnButtonChisel(UIImageButton& btn) {
    // A button that matches none of the four leaves None, which is stored and reported like any
    // other choice.
    ChiselType type = ChiselType::None;
    for (ChiselType candidate :
         {ChiselType::Chisel1, ChiselType::Chisel2, ChiselType::Chisel3, ChiselType::Chisel4})
        if (ButtonOf(candidate) == &btn) type = candidate;
    _currentChiselType = type;
    _UpdateButtons();
    // The copy keeps the call valid if the listener clears OnChiselChanged, as ObjectReturned
    // does.
    if (auto listener = OnChiselChanged) listener(_currentChiselType);
}

void PfUIWoodTurningChiselMenu::_UpdateButtons() {
    for (ChiselType candidate :
         {ChiselType::Chisel1, ChiselType::Chisel2, ChiselType::Chisel3, ChiselType::Chisel4}) {
        UIImageButton* button = ButtonOf(candidate);
        if (!button) continue;
        // None matches no candidate, so all four buttons become unselected and pressable.
        const bool chosen = candidate == _currentChiselType;
        button->SetIsSelected(chosen);
        button->SetButtonEnabled(!chosen);
    }
}

void PfUIWoodTurningChiselMenu::SetCurrentSelectedChisel(ChiselType chisel) {
    _currentChiselType = chisel;
    _UpdateButtons();
}

}  // namespace wb
