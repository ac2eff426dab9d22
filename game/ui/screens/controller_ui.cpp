/*
 * Shows and hides screens by switching their objects active, with every lookup from mode to object
 * going through ScreenObjectOf. SetUIMode replaces what is shown, PushUIMode adds a screen on top
 * and PopupUIMode takes the top one off. _currentShowing and _uiMode change together in these
 * three, their last entries describing the top screen. Creation is the exception: it records the
 * main screen as shown but adds no mode.
 */
#include "game/ui/screens/controller_ui.h"

namespace wb {

void ControllerUI::Fields(FieldVisitor& v) {
    v("_uiMain", _uiMain);
    v("_uiPlaying", _uiPlaying);
    v("_uiCountdown", _uiCountdown);
    v("_uiPlayResultSuccess", _uiPlayResultSuccess);
    v("_uiPlayResultFail", _uiPlayResultFail);
    v("_uiPlayResultBonus", _uiPlayResultBonus);
    v("_uiMessageBox", _uiMessageBox);
    v("_uiCollectGiftResult", _uiCollectGiftResult);
}

bool ControllerUI::_AllScreensSet() const {
    return _uiMain && _uiPlaying && _uiCountdown && _uiPlayResultSuccess && _uiPlayResultFail &&
           _uiPlayResultBonus && _uiMessageBox && _uiCollectGiftResult;
}

void ControllerUI::OnCreate() {
    // With even one screen unset, nothing is switched and each screen keeps the active state it
    // came with.
    if (!_AllScreensSet()) return;
    _uiMain->gameObject().SetActive(true);
    // Recorded so that the first SetUIMode hides the main screen. As _uiMode stays empty,
    // PopupUIMode cannot hide it before then.
    _currentShowing.emplace_back(&_uiMain->gameObject());
    for (UIMode mode : {UIMode::Playing, UIMode::CountDown, UIMode::PlayResultSuccess, UIMode::PlayResultFail,
                        UIMode::PlayResultBonus, UIMode::MessageBox, UIMode::CollectGiftResult})
        if (GameObject* screen = ScreenObjectOf(mode)) screen->SetActive(false);
}

void ControllerUI::_SetController(Component* controller) {
    // Each screen is checked by itself, so a partly filled set still gets its controller.
    if (UIMain* s = _uiMain.get()) s->SetController(controller);
    if (UIPlaying* s = _uiPlaying.get()) s->SetController(controller);
    if (UICountDown* s = _uiCountdown.get()) s->SetController(controller);
    if (UIPlayResultSuccess* s = _uiPlayResultSuccess.get()) s->SetController(controller);
    if (UIPlayResultFail* s = _uiPlayResultFail.get()) s->SetController(controller);
    if (UIPlayResultBonus* s = _uiPlayResultBonus.get()) s->SetController(controller);
    if (UIMessageBox* s = _uiMessageBox.get()) s->SetController(controller);
    if (UICollectGiftResult* s = _uiCollectGiftResult.get()) s->SetController(controller);
}

GameObject* ControllerUI::ScreenObjectOf(UIMode mode) const {
    const Component* screen = nullptr;
    switch (mode) {
        case UIMode::Main:
            screen = _uiMain.get();
            break;
        case UIMode::Playing:
            screen = _uiPlaying.get();
            break;
        case UIMode::CountDown:
            screen = _uiCountdown.get();
            break;
        case UIMode::PlayResultSuccess:
            screen = _uiPlayResultSuccess.get();
            break;
        case UIMode::PlayResultFail:
            screen = _uiPlayResultFail.get();
            break;
        case UIMode::PlayResultBonus:
            screen = _uiPlayResultBonus.get();
            break;
        case UIMode::MessageBox:
            screen = _uiMessageBox.get();
            break;
        case UIMode::CollectGiftResult:
            screen = _uiCollectGiftResult.get();
            break;
        // Leaves the pointer null, so the caller gets nullptr, just as for a screen that is not
        // set.
        case UIMode::None:
            break;
    }
    return screen ? &screen->gameObject() : nullptr;
}

void ControllerUI::SetUIMode(UIMode mode, bool bWithEffect, float duration, Ease easeMethod) {
    GameObject* screen = ScreenObjectOf(mode);
    // Checked before anything is hidden, so a mode without a screen cannot leave the display
    // blank.
    if (!screen) return;
    // Hiding comes first and showing last, because the requested screen may itself be among those
    // shown. Entries whose object is gone are skipped.
    for (const Ref<GameObject>& shown : _currentShowing)
        if (GameObject* object = shown.get()) object->SetActive(false);
    _currentShowing.clear();
    for (const Ref<GameObject>& stacked : _stack)
        if (GameObject* object = stacked.get()) object->SetActive(false);
    _stack.clear();
    _uiMode.clear();
    _currentShowing.emplace_back(screen);
    _uiMode.push_back(mode);
    screen->SetActive(true);
}

GameObject* ControllerUI::PushUIMode(UIMode mode, float duration) {
    GameObject* screen = ScreenObjectOf(mode);
    if (!screen) return nullptr;
    // The screens below stay active, which is why a pop has nothing to show again. After
    // SetUIMode(Playing) and PushUIMode(MessageBox), one pop hides the message box and Playing is
    // the current mode.
    _currentShowing.emplace_back(screen);
    _uiMode.push_back(mode);
    screen->SetActive(true);
    return screen;
}

void ControllerUI::PopupUIMode() {
    // Both lists must have an entry, as both lose one below. Popping the only mode left hides its
    // screen and makes the current mode None.
    if (_currentShowing.empty() || _uiMode.empty()) return;
    if (GameObject* last = _currentShowing.back().get()) last->SetActive(false);
    _currentShowing.pop_back();
    _uiMode.pop_back();
}

UIMode ControllerUI::GetCurrentUIMode() const {
    return _uiMode.empty() ? UIMode::None : _uiMode.back();
}

}  // namespace wb
