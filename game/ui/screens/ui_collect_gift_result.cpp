/*
 * Shows a gift's coins and an optional title, and moves to the next level on OK. The setters store
 * their value and refresh at once, and enabling refreshes again.
 */
#include "game/ui/screens/ui_collect_gift_result.h"

#include <string>

#include "game/ui/screens/screen_controller.h"
#include "game/ui/screens/screen_support.h"

namespace wb {

void UICollectGiftResult::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnButtonOK", [this] { _OnButtonOK(); });
}

void UICollectGiftResult::SetGiftCoin(std::int32_t coins) {
    _giftCoin = coins;
    _Refresh();
}

void UICollectGiftResult::SetShowTitle(bool show) {
    _showTitle = show;
    _Refresh();
}

void UICollectGiftResult::_Refresh() {
    SetTextIfAny(_txtGiftCoin, std::to_string(_giftCoin));
    if (GameObject* title = _objTitle.get()) title->SetActive(_showTitle);
}

void UICollectGiftResult::OnEnable() {
    // Lets a screen shown again accept OK once more.
    _bLeaving = false;
    _Refresh();
}

void UICollectGiftResult::OnDisable() {
    // The title lasts for one showing, so it must be asked for again each time.
    _showTitle = false;
}

void UICollectGiftResult::_OnButtonOK() {
    // Moving on twice would skip a level.
    if (_bLeaving) return;
    _bLeaving = true;
    PlayButtonClick();
    if (ScreenController* controller = AsScreenController(_controller)) controller->OnButtonNextLevel();
}

}  // namespace wb
