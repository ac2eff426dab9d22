/*
 * Writes the player's coin balance on enable and forwards the play button to the screen
 * controller.
 */
#include "game/ui/screens/ui_main.h"

#include <string>

#include "game/ui/screens/screen_controller.h"
#include "game/ui/screens/screen_support.h"

namespace wb {

void UIMain::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnButtonPlay", [this] { _OnButtonPlay(); });
}

void UIMain::OnEnable() {
    // Read at enable only, so a balance that changes while the panel is up shows next time.
    SetTextIfAny(_txtCoin, std::to_string(PlayerCoins()));
}

void UIMain::_OnButtonPlay() {
    PlayButtonClick();
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonPlay();
}

}  // namespace wb
