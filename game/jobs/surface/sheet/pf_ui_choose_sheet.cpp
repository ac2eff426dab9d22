/*
 * Keeps one current sheet type and makes the eight buttons mirror it. A click and a call from the
 * job both store the type and then refresh the whole row, but only the click reports to
 * OnSheetChanged. Types and buttons are matched by position: type value n belongs to array slot n
 * - 1.
 */
#include "game/jobs/surface/sheet/pf_ui_choose_sheet.h"

#include <string>

#include "game/ui/screens/ui_image_button.h"

namespace wb {

void PfUIChooseSheet::Fields(FieldVisitor& v) {
    // Field names count from 1, so slot 0 is read as "_sheet1" and slot 7 as "_sheet8".
    for (std::size_t i = 0; i < _sheets.size(); ++i) v("_sheet" + std::to_string(i + 1), _sheets[i]);
}

void PfUIChooseSheet::OnCreate() {
    // One missing button leaves the whole row without click handlers, so the loop below can use
    // each button unchecked.
    for (const Ref<UIImageButton>& button : _sheets)
        if (!button) return;
    const Ref<PfUIChooseSheet> self(this);
    for (const Ref<UIImageButton>& button : _sheets)
        button->OnButtonClicked = [self](UIImageButton& clicked) {
            if (self) self->_OnButtonSheet(clicked);
        };
}

void PfUIChooseSheet::OnStart() {
    // A job that already chose keeps its choice on screen.
    if (!_selectionGiven) _currentSheetType = SheetType::Sheet1;
    _UpdateSheetTypeStatus();
}

void PfUIChooseSheet::SetCurrentSelectedSheet(SheetType sheet) {
    _currentSheetType = sheet;
    _selectionGiven = true;
    _UpdateSheetTypeStatus();
}

void PfUIChooseSheet::_UpdateSheetTypeStatus() {
    // Every button is reset first, so the previous choice becomes clickable again and at most one
    // stays selected.
    for (const Ref<UIImageButton>& button : _sheets) {
        if (UIImageButton* b = button.get()) {
            b->SetIsSelected(false);
            b->SetButtonEnabled(true);
        }
    }
    if (UIImageButton* current = _SheetTypeTobuttton(_currentSheetType)) {
        current->SetIsSelected(true);
        current->SetButtonEnabled(false);
    }
}

void PfUIChooseSheet::_OnButtonSheet(UIImageButton& btn) {
    _currentSheetType = _ButtonToSheetType(btn);
    // The state and the row are updated before the listener runs, so a listener that reads
    // CurrentSheetType sees the new choice.
    _UpdateSheetTypeStatus();
    if (OnSheetChanged) OnSheetChanged(_currentSheetType);
}

UIImageButton* PfUIChooseSheet::_SheetTypeTobuttton(SheetType sheet) const {
    // Signed, so that a type value of 0 gives -1 and is caught by the range check instead of
    // wrapping round.
    const auto index = static_cast<std::int32_t>(sheet) - 1;
    if (index < 0 || index >= static_cast<std::int32_t>(_sheets.size())) return nullptr;
    return _sheets[static_cast<std::size_t>(index)].get();
}

PfUIChooseSheet::SheetType PfUIChooseSheet::_ButtonToSheetType(const UIImageButton& btn) const {
    for (std::size_t i = 0; i < _sheets.size(); ++i)
        if (_sheets[i].get() == &btn) return static_cast<SheetType>(i + 1);
    return SheetType::None;
}

}  // namespace wb
