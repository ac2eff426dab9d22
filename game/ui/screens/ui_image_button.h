#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace wb {

// An icon button with a selection marker, used by choosers that show one
// choice as selected. The button calls "_OnButtonClicked".
class UIImageButton final : public Component, public UiHandlers {
    WB_COMPONENT(UIImageButton)

    void Fields(FieldVisitor& v) override {
        v("_button", _button);
        v("_imgIcon", _imgIcon);
        v("_imgSelected", _imgSelected);
    }
    void DeclareUiHandlers(UiHandlerVisitor& v) override;

    std::function<void(UIImageButton&)> OnButtonClicked;

    bool IsSelected() const { return _isSelected; }
    // Shows the marker exactly while selected.
    void SetIsSelected(bool selected);

    // Interactable and enabled flags of the button together.
    void SetButtonEnabled(bool bEnabled);
    // False without a button, else its interactable flag.
    bool GetButtonEnabled() const;

    Button* button() const { return _button.get(); }
    Image* icon() const { return _imgIcon.get(); }

    void _OnButtonClicked();

protected:
    void OnStart() override { _ApplySelected(); }

private:
    void _ApplySelected();

    Ref<Button> _button;
    Ref<Image> _imgIcon;
    Ref<Image> _imgSelected;
    bool _isSelected = false;
};

}  // namespace wb
