#include "game/ui/screens/ui_message_box.h"

#include "game/ui/screens/controller_ui.h"
#include "game/ui/screens/screen_controller.h"
#include "game/ui/screens/screen_support.h"

namespace wb {

void UIMessageBox::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnButtonOK", [this] { _OnButtonOK(); });
}

void UIMessageBox::SetTexts(std::string title, std::string message) {
    _title = std::move(title);
    _message = std::move(message);
    SetTextIfAny(_txtTitle, _title);
    SetTextIfAny(_txtMessage, _message);
}

void UIMessageBox::_OnButtonOK() {
    PlayButtonClick();
    ScreenController* controller = AsScreenController(_controller);
    ControllerUI* ui = controller ? controller->UI() : nullptr;
    // Only the box itself comes off: a second tap must not take away the
    // screen under it.
    if (ui && ui->GetCurrentUIMode() == UIMode::MessageBox) ui->PopupUIMode();
}

}  // namespace wb
