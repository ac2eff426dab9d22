/*
 * Takes the reward panel from Show through one leaving action to Close. _bShowing is true between
 * Show and Close, and _bLeaving from the first accepted button press until the next Show. Both
 * buttons pass through _BeginLeave, which lets just one of them act, and then close after a delay.
 * Close tells the listener and returns the panel to the pool.
 */
#include "game/ui/screens/pf_ui_game_result_reward.h"

#include <string>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/tween/tween_system.h"
#include "game/archive/archive_manager.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "game/frame/pool_policy.h"
#include "game/ui/pool_access.h"
#include "game/ui/screens/screen_support.h"

namespace wb {

void PfUIGameResultReward::OnCreate() {
    _allImages.clear();
    _originalPosition.clear();
    if (Transform* root = _imageRoot.get()) {
        for (Image* image : root->gameObject().GetComponentsInChildren<Image>(true)) {
            _allImages.emplace_back(image);
            // Kept at the same index as its image, for Show and the collect flight.
            _originalPosition.push_back(image->transform().localPosition());
        }
    }
    Ref<PfUIGameResultReward> self(this);
    if (Button* collect = _btnCollect.get())
        collect->onClick.AddListener([self] {
            if (self) self->_OnButtonCollect();
        });
    if (Button* noThanks = _btnNoThanks.get())
        noThanks->onClick.AddListener([self] {
            if (self) self->_OnButtonNoThanks();
        });
}

void PfUIGameResultReward::Show() {
    _bShowing = true;
    _bLeaving = false;
    gameObject().SetActive(true);
    // Undoes the flight of an earlier collect, which leaves the images 300 units up.
    for (std::size_t i = 0; i < _allImages.size(); ++i)
        if (Image* image = _allImages[i].get()) image->transform().SetLocalPosition(_originalPosition[i]);
    for (const Ref<Button>& button : {_btnCollect, _btnNoThanks})
        if (Button* b = button.get()) b->SetInteractable(true);
    SetTextIfAny(_txtRewardCoins, std::to_string(GameState::CurrentRewardCoins));
}

void PfUIGameResultReward::OnUpdate() {
    // Taps are ignored while leaving, so they cannot cut the collect flight short.
    if (!_bShowing || _bLeaving || !_receiveTapToContinue) return;
    const Pointer* pointer = world().GetService<Pointer>();
    if (pointer && pointer->pressedThisFrame()) Close();
}

bool PfUIGameResultReward::_BeginLeave() {
    // True once per showing: a second press, or one on the other button, finds _bLeaving set.
    if (!_bShowing || _bLeaving) return false;
    _bLeaving = true;
    PlayButtonClick();
    for (const Ref<Button>& button : {_btnCollect, _btnNoThanks})
        if (Button* b = button.get()) b->SetInteractable(false);
    return true;
}

void PfUIGameResultReward::_OnButtonCollect() {
    if (!_BeginLeave()) return;
    // The reward is paid and saved before the animation starts, so a flight that is interrupted
    // does not lose it. AddPlayerCoins saves the items; the gift meter is in the status archive,
    // saved separately.
    AddPlayerCoins(GameState::CurrentRewardCoins);
    if (ArchiveManager* archive = ScreenArchive()) {
        archive->Status().CurrentGiftPercentage = 0;
        archive->SaveArchiveStatus();
    }
    StartSequence(_CoroutineCollect());
}

Sequence PfUIGameResultReward::_CoroutineCollect() {
    if (TweenSystem* tweens = world().GetService<TweenSystem>()) {
        for (std::size_t i = 0; i < _allImages.size(); ++i)
            if (Image* image = _allImages[i].get())
                tweens->DoLocalMove(image->transform(), _originalPosition[i] + vec3(0, kFlyRise, 0),
                                    kFlyDuration);
    }
    // Waits even without a tween system, so the panel closes after the same 0.7 s.
    co_await WaitSeconds{kFlyDuration};
    Close();
}

void PfUIGameResultReward::_OnButtonNoThanks() {
    if (!_BeginLeave()) return;
    Ref<PfUIGameResultReward> self(this);
    const auto close = [self] {
        if (PfUIGameResultReward* panel = self.get()) panel->Close();
    };
    // On the host, so the close still happens when this scene's sequences stop.
    if (Managers* host = Managers::Instance()) {
        host->InvokeDelayFunction(kNoThanksDelay, close);
    } else {
        // The reference is passed as a parameter because a coroutine copies its parameters into
        // its frame. A capture would live in this temporary lambda, which is destroyed at the end
        // of the statement while the sequence still waits.
        StartSequence([](Ref<PfUIGameResultReward> panel) -> Sequence {
            co_await WaitSeconds{kNoThanksDelay};
            if (PfUIGameResultReward* p = panel.get()) p->Close();
        }(self));
    }
}

void PfUIGameResultReward::Close() {
    if (!_bShowing) return;
    // Cleared before the callback, so a Close called from within it returns at once.
    _bShowing = false;
    // The exchange empties OnUIClosed before the call, so the listener runs once and may set a new
    // one.
    if (std::function<void()> closed = std::exchange(OnUIClosed, nullptr)) closed();
    ReturnToGamePool(PrefabKind::PfUIGameResultReward, *this);
}

}  // namespace wb
